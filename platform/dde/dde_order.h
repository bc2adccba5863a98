// The order of the posts between two processes.
//
// D-Bus keeps the order of a connection's messages, but a receiving
// library may hand incoming method calls over in another order (Qt does,
// now and then, under load). DDE needs its messages in the order they were
// posted, so each post carries a number counted per receiver from 1, and
// the receiver holds a post that comes early until those before it have
// come. A sender whose posts run too far ahead (a peer that lost count)
// has what is held handed over in order of number, so nothing waits for
// ever.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

template <typename Post>
class PostOrder {
 public:
  static constexpr std::size_t kMostHeld = 256;

  // The number of the next post to `receiver`.
  std::uint64_t Next(const std::string& receiver) { return ++sent_[receiver]; }

  // A post from `sender` with its number: the posts now due, in order
  // (none while an earlier one has not come). A number already passed is
  // due at once.
  std::vector<Post> Arrived(const std::string& sender, std::uint64_t number, Post post) {
    Incoming& from = received_[sender];
    std::vector<Post> due;
    if (number < from.expected) {
      due.push_back(std::move(post));
      return due;
    }
    from.held.emplace(number, std::move(post));
    if (from.held.size() > kMostHeld) from.expected = from.held.begin()->first;
    for (auto next = from.held.find(from.expected); next != from.held.end(); next = from.held.find(from.expected)) {
      due.push_back(std::move(next->second));
      from.held.erase(next);
      ++from.expected;
    }
    return due;
  }

  // A process that left the bus: its counts and what it left held.
  void Forget(const std::string& process) {
    sent_.erase(process);
    received_.erase(process);
  }

 private:
  struct Incoming {
    std::uint64_t expected = 1;
    std::map<std::uint64_t, Post> held;
  };
  std::map<std::string, std::uint64_t> sent_;
  std::map<std::string, Incoming> received_;
};
