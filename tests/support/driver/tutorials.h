// Keeps the once-only tutorial pages out of a test's way.
#pragma once

namespace apsis {

// Needs the host, whose storage holds the marks.
void markTutorialsAsRead();

}  // namespace apsis
