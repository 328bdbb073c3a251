// The pictures kept for the next request stay within their bytes, the least lately asked for going first.
#include <gtest/gtest.h>

#include "server/web/picture_cache.h"

namespace apsis::server {
namespace {

PictureCache::File fileOf(std::size_t bytes) {
    return std::make_shared<const std::string>(bytes, 'p');
}

TEST(PictureCache, KeepsWithinItsBytesAndLetsTheLeastLatelyAskedForGo) {
    PictureCache cache(10);
    cache.keep("a", fileOf(4));
    cache.keep("b", fileOf(4));
    EXPECT_TRUE(cache.find("a"));
    cache.keep("c", fileOf(4));  // No room for three: "b" was asked for least lately.
    EXPECT_TRUE(cache.find("a"));
    EXPECT_FALSE(cache.find("b"));
    EXPECT_EQ(cache.find("c")->size(), 4u);

    cache.keep("c", fileOf(6));  // Kept again under its name, it replaces itself.
    EXPECT_EQ(cache.find("c")->size(), 6u);
    EXPECT_TRUE(cache.find("a"));
    cache.keep("d", fileOf(11));  // Larger than all of it.
    EXPECT_FALSE(cache.find("d"));
    cache.keep("e", fileOf(10));
    EXPECT_FALSE(cache.find("a") || cache.find("c"));
    EXPECT_TRUE(cache.find("e"));
}

}  // namespace
}  // namespace apsis::server
