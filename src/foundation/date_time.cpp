/*
 * Packs the clock's current local time into an element stream of small numbers, read once so that
 * all the parts belong to the same moment.
 */
#include "foundation/date_time.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/services.h"
#include "protocol/element_writer.h"

namespace quorvex::cDateTime {

Bytes Create() {
    const platform::LocalTime now = platform::GetClock().Now();
    // Keeps the year within one byte: 1999 gives 0, 2024 gives 24 and 2300 gives 255.
    const int year = std::clamp(now.year - 2000, 0, 255);
    return ElementWriter()
        .U8(now.day)
        .U8(now.month - 1)
        .U8(year)
        .U8(now.hour)
        .U8(now.minute)
        .Close();
}

}  // namespace quorvex::cDateTime
