/*
 * Walks each line once through an Aho-Corasick automaton to learn which keys it holds. The
 * constructor builds the trie and then the failure links; Scan marks only the deepest matching
 * node after each character, and Found spreads those marks to the shorter suffixes and gathers the
 * keys. Found therefore has to follow the last Scan.
 */
#include "compiler/key_search.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace kv {
namespace {

// The automaton: a trie of the keys, with each node's failure link to the
// node of its longest proper suffix that is also in the trie.
class KeyAutomaton {
 public:
  explicit KeyAutomaton(std::span<const std::string> keys) : nodes_(1) {
    for (const std::string& key : keys) {
      // Keeps a pointer into the caller's keys, which must outlive the automaton.
      if (!key.empty()) keyNodes_.emplace_back(&key, Insert(key));
    }
    LinkFailures();
  }

  void Scan(const std::string& line) {
    NodeId state = kRoot;
    for (char c : line) {
      auto byte = static_cast<std::uint8_t>(c);
      while (state != kRoot && Child(state, byte) == kNone) state = nodes_[state].failure;
      NodeId next = Child(state, byte);
      state = next == kNone ? kRoot : next;
      nodes_[state].reached = true;
    }
  }

  // After the scans: a key occurs when its node, or a node of which it is a
  // suffix, was reached.
  std::unordered_set<std::string> Found() {
    // A failure link leads to a shallower node, so going deepest first settles a node's mark
    // before it is passed on. With the keys SHE and HE, the line SHE reaches S, SH and SHE; SHE
    // then marks HE, and both are found.
    for (auto it = breadthFirst_.rbegin(); it != breadthFirst_.rend(); ++it) {
      if (nodes_[*it].reached) nodes_[nodes_[*it].failure].reached = true;
    }
    std::unordered_set<std::string> found;
    for (const auto& [key, node] : keyNodes_) {
      if (nodes_[node].reached) found.insert(*key);
    }
    return found;
  }

 private:
  using NodeId = std::size_t;
  static constexpr NodeId kRoot = 0;
  static constexpr NodeId kNone = static_cast<NodeId>(-1);

  struct Node {
    std::vector<std::pair<std::uint8_t, NodeId>> children;
    NodeId failure = kRoot;
    bool reached = false;
  };

  NodeId Child(NodeId node, std::uint8_t byte) const {
    for (const auto& [label, child] : nodes_[node].children) {
      if (label == byte) return child;
    }
    return kNone;
  }

  NodeId Insert(const std::string& key) {
    NodeId node = kRoot;
    for (char c : key) {
      auto byte = static_cast<std::uint8_t>(c);
      NodeId next = Child(node, byte);
      if (next == kNone) {
        // Nodes are named by index because growing the vector may move them.
        next = nodes_.size();
        nodes_[node].children.emplace_back(byte, next);
        nodes_.emplace_back();
      }
      node = next;
    }
    return node;
  }

  void LinkFailures() {
    // These keep the root as their failure; the search below would link each one to itself.
    for (const auto& [byte, child] : nodes_[kRoot].children) breadthFirst_.push_back(child);
    // Walked by index, as the body appends to this same vector.
    for (std::size_t at = 0; at < breadthFirst_.size(); ++at) {
      NodeId node = breadthFirst_[at];
      for (const auto& [byte, child] : nodes_[node].children) {
        NodeId failure = nodes_[node].failure;
        while (failure != kRoot && Child(failure, byte) == kNone) failure = nodes_[failure].failure;
        NodeId target = Child(failure, byte);
        nodes_[child].failure = target == kNone ? kRoot : target;
        breadthFirst_.push_back(child);
      }
    }
  }

  std::vector<Node> nodes_;
  std::vector<NodeId> breadthFirst_;  // every node but the root, shallow ones first
  std::vector<std::pair<const std::string*, NodeId>> keyNodes_;
};

}  // namespace

std::unordered_set<std::string> KeysOccurring(std::span<const std::string> keys,
                                              std::span<const std::string> lines) {
  KeyAutomaton automaton(keys);
  for (const std::string& line : lines) automaton.Scan(line);
  return automaton.Found();
}

}  // namespace kv
