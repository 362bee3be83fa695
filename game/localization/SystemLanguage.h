#pragma once
// The two languages the game ships texts for, read from the device.
#include <string_view>

namespace vl {

class World;

enum class GameLanguage { Russian,
                          English,
                          Other };

// "ru" and "en" (a region suffix such as "ru-RU" or "en_GB" is allowed); anything
// else is Other.
GameLanguage LanguageFromCode(std::string_view code);
// The platform's system language of the given world.
GameLanguage SystemGameLanguage(World& world);

}  // namespace vl
