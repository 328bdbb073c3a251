// Statistics hits on their way to the hosting page.
#pragma once

#include <string>
#include <string_view>

namespace apsis {

class DataProvider_IFrame;
struct StatHitRecord;

// Sends the page view, the test step and the event that the record holds. Dropped before the login.
void StatHit(DataProvider_IFrame& page, const StatHitRecord& hit);

// In Latin letters, without blanks or quotes.
std::string prepStatText(std::string_view text);

}  // namespace apsis
