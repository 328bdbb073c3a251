// The beats of a track: its onset file, and a cursor that follows the play position through the onsets.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace apsis {

// Times in seconds, ascending.
using Onsets = std::vector<double>;

// Downloads an onset file once for the process. A failure gives a warning and no answer.
void loadOnsets(const std::string& url, std::function<void(std::shared_ptr<const Onsets>)> onLoaded);

class BeatCursor {
public:
    // Whether `time` lies strictly between two onsets, and in a later interval than the last one found.
    // The first interval gives no beat; a time that goes back starts the search over.
    bool advanceTo(double time, const Onsets& onsets);

private:
    std::optional<double> previous_time_;
    std::size_t interval_ = 0;
};

}  // namespace apsis
