#include "ui/common/DialogUnits.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, UseTheTemplateFontsBaseUnits) {
    EXPECT_EQ(DialogUnitsToPixelsX(264), 396);
    EXPECT_EQ(DialogUnitsToPixelsY(190), 308);
    EXPECT_EQ(DialogRect(79, 157, 104, 14), QRect(118, 255, 156, 22));
}

} // namespace
