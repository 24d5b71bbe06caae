/*
 * Keeps named calls in three linked structures: a hash map holding the calls by scheduling number,
 * a min-heap of places that tells which is due next, and a name index for cancelling and asking.
 * Cancelling erases a call from the map and the index but leaves its place in the heap, counted as
 * stale; runDue skips such places as they come up and rebuilds the heap once too many gather.
 * Places made during a run are held aside until it ends.
 */
#include "engine/core/scheduled_calls.h"

#include <algorithm>
#include <functional>

#include "engine/core/component.h"

namespace engine {
namespace {

// A repeating call runs at most once a frame, however small its rate.
constexpr float kMinRate = 1e-4f;

}  // namespace

void ScheduledCalls::add(Component& owner, const std::string& name, double due, float rate, bool repeating,
                         std::function<void()> fn) {
  const std::uint64_t order = nextOrder_++;
  // Each call keeps this iterator. Map iterators stay valid while other entries come and go, so
  // drop needs no lookup by name.
  const auto named = byName_.try_emplace({&owner, name}).first;
  named->second.insert(named->second.end(), order);  // the newest comes last
  calls_.emplace(order, Call{named, Ref<Component>(owner), due, rate, repeating, std::move(fn)});
  queue({due, order});
}

void ScheduledCalls::queue(const Place& place) {
  if (running_) {
    waiting_.push_back(place);
    return;
  }
  queue_.push_back(place);
  std::push_heap(queue_.begin(), queue_.end(), std::greater<>());
}

void ScheduledCalls::drop(std::unordered_map<std::uint64_t, Call>::iterator call) {
  const ByName::iterator named = call->second.named;
  named->second.erase(call->first);
  // contains looks only for the key, so an empty set must not stay behind.
  if (named->second.empty()) byName_.erase(named);
  calls_.erase(call);
  ++stalePlaces_;
}

ScheduledCalls::ByName::iterator ScheduledCalls::dropNamed(ByName::iterator named) {
  for (const std::uint64_t order : named->second) calls_.erase(order);
  stalePlaces_ += named->second.size();
  return byName_.erase(named);
}

void ScheduledCalls::cancel(const Component& owner, const std::string& name) {
  if (const auto named = byName_.find({&owner, name}); named != byName_.end()) dropNamed(named);
}

bool ScheduledCalls::contains(const Component& owner, const std::string& name) const {
  return byName_.count({&owner, name}) != 0;
}

void ScheduledCalls::forget(const Component& owner) {
  for (auto named = byName_.lower_bound({&owner, std::string()});
       named != byName_.end() && named->first.first == &owner;)
    named = dropNamed(named);
}

void ScheduledCalls::clear() {
  calls_.clear();
  queue_.clear();
  byName_.clear();
  waiting_.clear();
  stalePlaces_ = 0;
}

void ScheduledCalls::runDue(double now, const std::function<bool(const Component&)>& ownerLeaving) {
  running_ = true;
  while (!queue_.empty() && queue_.front().due <= now) {
    std::pop_heap(queue_.begin(), queue_.end(), std::greater<>());
    const Place place = queue_.back();
    queue_.pop_back();
    const auto it = calls_.find(place.order);
    if (it == calls_.end()) {
      --stalePlaces_;
      continue;
    }
    Call& call = it->second;
    const Component* owner = call.owner.get();
    if (!owner || ownerLeaving(*owner)) {
      drop(it);
      --stalePlaces_;  // its place has just left the queue
      continue;
    }
    std::function<void()> fn;
    if (call.repeating) {
      // The next turn counts from the old due time, so lateness does not add up: due 1.0 with rate
      // 0.5, run at 2.2, becomes 1.5 and runs again in the next runDue.
      call.due += std::max(call.rate, kMinRate);
      waiting_.push_back({call.due, place.order});
      fn = call.fn;  // the call may cancel itself while it runs
    } else {
      fn = std::move(call.fn);
      drop(it);
      --stalePlaces_;
    }
    fn();
  }
  // Must be reset before the loop, or queue would append to waiting_ while it is being walked.
  running_ = false;
  for (const Place& p : waiting_) queue(p);
  waiting_.clear();
  // Places of dropped calls pile up when calls are cancelled long before
  // they are due; rebuild once they outnumber the live ones.
  if (stalePlaces_ > calls_.size() + 64) {
    // With 10 live calls this starts at 75 stale places. The waiting places are merged by now, so
    // calls_ alone gives the whole new heap.
    queue_.clear();
    for (const auto& [order, call] : calls_) queue_.push_back({call.due, order});
    std::make_heap(queue_.begin(), queue_.end(), std::greater<>());
    stalePlaces_ = 0;
  }
}

}  // namespace engine
