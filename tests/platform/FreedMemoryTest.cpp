// Freed memory is handed back once enough of it has been let go, not after
// every texture.
#ifdef TRAINRIDE_HAVE_SDL

#include "platform/sdl/FreedMemory.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FreedMemory, HandsBackOnceEnoughHasBeenFreedAndCountsAfreshAfter) {
    FreedMemory freed;
    EXPECT_FALSE(freed.add(0));
    EXPECT_FALSE(freed.add(FreedMemory::kEnoughBytes / 2));
    EXPECT_FALSE(freed.add(FreedMemory::kEnoughBytes / 2 - 1));
    EXPECT_EQ(freed.handedBack(), 0u);
    EXPECT_TRUE(freed.add(1));
    EXPECT_EQ(freed.handedBack(), 1u);
    EXPECT_FALSE(freed.add(FreedMemory::kEnoughBytes - 1)) << "the count starts again";
    EXPECT_TRUE(freed.add(10 * FreedMemory::kEnoughBytes));
    EXPECT_EQ(freed.handedBack(), 2u);
}

}  // namespace
}  // namespace engine

#endif  // TRAINRIDE_HAVE_SDL
