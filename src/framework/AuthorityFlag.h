#pragma once
// Whether this instance of the game decides damage, death, respawn and some movement. Nothing sets
// Networked, so every instance is the authority.

namespace framework {

class AuthorityFlag {
 public:
  // Read directly by other subsystems to choose between acting locally and sending to a target.
  static inline bool Networked = false;

  static bool IsAuthority() { return !Networked || authority_; }
  // Heeded only while networked.
  static void SetAuthority(bool authority) {
    if (Networked) authority_ = authority;
  }
  static void Reset() {
    Networked = false;
    authority_ = true;
  }

 private:
  static inline bool authority_ = true;
};

}  // namespace framework
