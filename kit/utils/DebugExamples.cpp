/*
 * Runs once at start and shows that markup is plain text: a marked-up string can be passed as the
 * message, and two of them can be joined with + into one line.
 */
#include "kit/utils/DebugExamples.h"

#include "engine/core/TypeBuilder.h"
#include "kit/utils/VeskUtility.h"

namespace kit
{

void DebugExamples::Start()
{
    VeskUtility::LogSuccess(*this, "Vesk forever!");
    VeskUtility::LogError(*this, VeskUtility::Italic("Vesk forever!"));
    VeskUtility::Log(*this, VeskUtility::Color("Forever", "blue") + VeskUtility::Color("Vesk!", "orange"));
    VeskUtility::Log(*this, VeskUtility::Bold("Vesk!"));
    VeskUtility::Log(*this, VeskUtility::Italic("Vesk"));
    VeskUtility::Log(*this, VeskUtility::Color("Vesk", "yellow"));
}

} // namespace kit
