#pragma once
// `vorlaine-sim --play`: the autopilot plays levels started from the real menu
// "Main" over a list of seeds and prints a table: level x seed -> won or not,
// game time, catches, revives, and where it got stuck with what it was doing.
//
// Levels are named day1..day8 (the day list), night1..night5 (the night list) and
// locL-bB (the custom builder's location L, 1..4, with B books, 1..5); "day",
// "night" and "loc" stand for every one of their kind, "quick" for the short set
// the tests run.
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace vl {

class FileSceneLoader;

struct CampaignOptions {
    std::vector<std::string> levels;  // names as above
    std::vector<unsigned> seeds;
    bool oracle = false;         // the autopilot knows where the books are
    int jobs = 1;                // runs played side by side, each in a process of its own
    bool expectWon = false;      // exit 1 unless every run was won
    bool expectStarted = false;  // exit 1 unless every level started from the menu and its run came to an end
    bool trace = false;          // the autopilot tells what it does, on stderr
    float levelSeconds = 900;    // game time a level may take before it counts as lost
};

// Reads "day1,night,loc3-b2" and "1-10,15" into `options`; false with `error` for a bad name.
bool ParseCampaignLevels(const std::string& text, std::vector<std::string>& out, std::string& error);
bool ParseCampaignSeeds(const std::string& text, std::vector<unsigned>& out, std::string& error);

int RunCampaign(std::shared_ptr<FileSceneLoader> loader, const CampaignOptions& options, std::ostream& out);

}  // namespace vl
