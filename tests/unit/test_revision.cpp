#include "frame/revision.h"

#include <gtest/gtest.h>

TEST(Revision, TheNumberIsCutOnceFromTheKeyword)
{
    EXPECT_EQ(RevisionNumber("$Revision: 1906 $"), "1906");
    // The frame cuts the global text in place; a second start of the cut does not cut it again.
    EXPECT_EQ(RevisionNumber(RevisionNumber("$Revision: 1906 $")), "1906");
}
