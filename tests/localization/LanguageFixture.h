#pragma once
// A world whose platform reports the language a test sets.
#include "engine/platform/Platform.h"
#include "support/Fixture.h"

namespace vl::test {

class LanguageTest : public WorldTest {
protected:
    HeadlessPlatform platform;  // platform.language: "en" unless a test says otherwise
    void SetUp() override { world.SetPlatform(&platform); }
    void TearDown() override { world.SetPlatform(nullptr); }
};

}  // namespace vl::test
