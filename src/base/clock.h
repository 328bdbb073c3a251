// The program's only source of time. Tests replace it with a ManualClock and then own every tick.
#pragma once

#include <cstdint>

namespace apsis {

inline constexpr int kTicksPerSecond = 60;
inline constexpr double kMsPerTick = 1000.0 / kTicksPerSecond;
inline constexpr std::int64_t kMsPerSecond = 1000;
inline constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;
inline constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;
inline constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;

class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since the program started; never goes back.
    virtual std::int64_t tickMs() const = 0;
    // Milliseconds since 1970 in UTC.
    virtual std::int64_t wallMs() const = 0;
    // What local time is ahead of UTC at that moment.
    virtual int zoneOffsetMinutes(std::int64_t wall_ms) const = 0;
};

// The newest living ManualClock, or else the system's clock.
const Clock& currentClock();

// Stands in for the program's clock as long as it lives, and moves only when told.
class ManualClock final : public Clock {
public:
    // Noon UTC of Wednesday, 15 January 2025.
    static constexpr std::int64_t kDefaultStart = 1'736'942'400'000;

    explicit ManualClock(std::int64_t wall_ms = kDefaultStart, int zone_offset_minutes = 0);
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;
    ~ManualClock() override;

    void advance(double ms) { elapsed_ms_ += ms; }
    void advanceOneTick() { advance(kMsPerTick); }
    // Moves the wall clock alone, as when the user sets the date.
    void setWallMs(std::int64_t wall_ms) { start_wall_ms_ = wall_ms - tickMs(); }

    std::int64_t tickMs() const override;
    std::int64_t wallMs() const override { return start_wall_ms_ + tickMs(); }
    int zoneOffsetMinutes(std::int64_t) const override { return zone_offset_minutes_; }

private:
    const Clock* replaced_;
    std::int64_t start_wall_ms_;
    int zone_offset_minutes_;
    double elapsed_ms_ = 0;
};

// A moment by the calendar. On the way back to milliseconds, fields out of range carry over.
struct DateTime {
    int year = 1970;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int weekday = 0;  // 0 is Sunday; not read on the way back

    static DateTime utc(std::int64_t wall_ms);
    static DateTime local(std::int64_t wall_ms);
    std::int64_t utcToWallMs() const;
    std::int64_t localToWallMs() const;
};

}  // namespace apsis
