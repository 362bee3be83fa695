/*
 * Sends each log line to the live captures and then to one shared sink. Info and Error build a
 * LogLine and hand it to Append; a LogCapture joins the shared list when constructed and leaves it
 * when destroyed. One mutex guards the list, the sink and the lines the captures hold.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace vl {
namespace {
// A function-local static is built on first use, so logging works even from another file's static
// initialiser.
std::mutex& Mutex() {
    static std::mutex m;
    return m;
}
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> c;
    return c;
}
std::function<void(const LogLine&)>& Sink() {
    static std::function<void(const LogLine&)> sink = [](const LogLine& line) {
        std::fprintf(stderr, "%s %s\n", line.level == LogLevel::Error ? "[error]" : "[info]", line.text.c_str());
    };
    return sink;
}
}  // namespace

void Append(const LogLine& line) {
    std::lock_guard lock(Mutex());
    for (LogCapture* c : Captures()) c->lines_.push_back(line);
    // The sink runs with the mutex held, so it must not log or touch a capture itself: std::mutex
    // is not recursive. An empty sink is skipped.
    if (Sink()) Sink()(line);
}

namespace log {
void Info(std::string_view text) { Append({LogLevel::Info, std::string(text)}); }
void Error(std::string_view text) { Append({LogLevel::Error, std::string(text)}); }
void SetSink(std::function<void(const LogLine&)> sink) {
    std::lock_guard lock(Mutex());
    Sink() = std::move(sink);
}
}  // namespace log

LogCapture::LogCapture() {
    std::lock_guard lock(Mutex());
    Captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(Mutex());
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

std::vector<LogLine> LogCapture::Lines() const {
    // The copy is made under the lock, so the caller can walk it while other threads go on
    // logging.
    std::lock_guard lock(Mutex());
    return lines_;
}

static std::vector<std::string> Filter(const std::vector<LogLine>& lines, LogLevel level) {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.level == level) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Errors() const { return Filter(Lines(), LogLevel::Error); }
std::vector<std::string> LogCapture::Infos() const { return Filter(Lines(), LogLevel::Info); }

bool LogCapture::HasError(std::string_view text) const {
    auto e = Errors();
    return std::find(e.begin(), e.end(), text) != e.end();
}
bool LogCapture::HasInfo(std::string_view text) const {
    auto e = Infos();
    return std::find(e.begin(), e.end(), text) != e.end();
}
bool LogCapture::AnyErrorContains(std::string_view part) const {
    for (const auto& e : Errors())
        if (e.find(part) != std::string::npos) return true;
    return false;
}
void LogCapture::Clear() {
    std::lock_guard lock(Mutex());
    lines_.clear();
}

}  // namespace vl
