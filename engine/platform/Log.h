#pragma once
// The engine's log: error lines for things worth telling the player's developer,
// information lines for diagnostics. Tests capture both through LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vl {

enum class LogLevel { Info,
                      Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace log {
void Info(std::string_view text);
void Error(std::string_view text);
// Where lines go besides capture: stderr by default. Set to an empty function to silence.
void SetSink(std::function<void(const LogLine&)> sink);
}  // namespace log

// Collects every line logged (on any thread) while it is alive. Nested captures all see the lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    std::vector<std::string> Errors() const;
    std::vector<std::string> Infos() const;
    bool HasError(std::string_view text) const;  // a whole line equal to text
    bool HasInfo(std::string_view text) const;
    bool AnyErrorContains(std::string_view part) const;
    void Clear();

private:
    friend void Append(const LogLine&);
    std::vector<LogLine> lines_;
};

}  // namespace vl
