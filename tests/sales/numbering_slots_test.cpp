// Stepping the parked-bill slot with ">" and "<".
#include <gtest/gtest.h>

#include "sales/slots.h"

// Stepping stops at 5 going up and at 1 going down; from B or an empty text, next goes to 1 and
// previous leaves the text as it is.
TEST(SlotSteps, StepWithinOneToFive) {
    const struct {
        const char* shown;
        const char* next;
        const char* previous;
    } cases[] = {
        {"1", "2", "1"}, {"3", "4", "2"}, {"5", "5", "4"}, {"B", "1", "B"}, {"", "1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(sales::nextSlot(QString::fromLatin1(c.shown)).toStdString(), c.next);
        EXPECT_EQ(sales::previousSlot(QString::fromLatin1(c.shown)).toStdString(), c.previous);
    }
}
