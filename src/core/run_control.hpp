#pragma once
// What a long computation needs from whoever started it: a way to be told to stop, and a place
// to say how far it got. Engines poll it every few tens of thousands of positions; a default
// value never stops and reports nowhere.
#include <cstdint>
#include <functional>
#include <stdexcept>

namespace amplora::core {

// Thrown by Poll when the user asked the run to stop; the task ends "cancelled" and its report
// files are not replaced.
struct RunCancelled : std::runtime_error {
    RunCancelled() : std::runtime_error("cancelled") {}
};

class RunControl {
  public:
    RunControl() = default;
    RunControl(std::function<bool()> stopRequested, std::function<void(std::int64_t, std::int64_t)> progress)
        : stopRequested_(std::move(stopRequested)), progress_(std::move(progress)) {}

    bool StopRequested() const { return stopRequested_ && stopRequested_(); }
    void Progress(std::int64_t value, std::int64_t maximum) const {
        if (progress_) progress_(value, maximum);
    }
    // Reports progress and throws RunCancelled when a stop was asked for.
    void Poll(std::int64_t value, std::int64_t maximum) const {
        Progress(value, maximum);
        if (StopRequested()) throw RunCancelled();
    }

  private:
    std::function<bool()> stopRequested_;
    std::function<void(std::int64_t, std::int64_t)> progress_;
};

// How often an engine loop polls: every kPollInterval positions (a cheap mask test).
inline constexpr std::int64_t kPollInterval = 1 << 15;
inline bool TimeToPoll(std::int64_t position) {
    return (position & (kPollInterval - 1)) == 0;
}

}  // namespace amplora::core
