// A random source that answers numbers written in the test, so that a test
// can say what each draw gives and check the order and ranges of the draws.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/random.h"

namespace kv::test {

// Answers the scripted numbers in order, 0 once they run out, and records
// every range asked for.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<int> answers) : answers_(std::move(answers)) {}
  int Below(int range) override {
    ranges_.push_back(range);
    return next_ < answers_.size() ? answers_[next_++] : 0;
  }
  const std::vector<int>& Ranges() const { return ranges_; }

 private:
  std::vector<int> answers_;
  std::vector<int> ranges_;
  std::size_t next_ = 0;
};

}  // namespace kv::test
