// How faults of a story's files are reported. Each is a fatal-error dialog and a report, once for each
// `antispam` key; the caller goes on.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace apsis {

// Ends the step of a phrase that cannot be shown as it is written.
class MalformedPhrase : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file of the story is missing or holds nothing.
void reportChapterError(std::string message, const std::string& url);
// Something in a talk names what does not exist.
void reportBadStoryData(std::string message, std::string antispam);
void reportStoryException(std::string message, std::string antispam, const std::exception& error);

}  // namespace apsis
