/*
 * Keeps locals as a stack, where innermost_ maps a name's number to its visible local and Hidden
 * links to the one it covers. Declare pushes and CloseBlock pops, restoring those links, so Find
 * needs no search through blocks.
 */
#include "LocalScope.h"

namespace sweepwell::precise {

void LocalScope::Clear() {
    if (!names_.Empty()) {
        names_.Clear();
    }
    locals_.clear();
    innermost_.clear();
    blocks_.clear();
    overflowed_ = false;
}

void LocalScope::Declare(std::string_view name, const Type& type) {
    if (locals_.size() >= kMaxLocals) {
        overflowed_ = true;
        return;
    }
    const NameId id = names_.Intern(name);
    if (id >= innermost_.size()) {
        innermost_.resize(id + 1, kNone);
    }
    // With three locals before the block, an x at index 1 gets hidden, while an x at index 4 is a
    // second declaration.
    const std::size_t blockStart = blocks_.empty() ? 0 : blocks_.back();
    if (innermost_[id] != kNone && innermost_[id] >= blockStart) {
        // Declared twice in one block, which only #If branches allow: either type may hold.
        if (!(locals_[innermost_[id]].LocalType == type)) {
            locals_[innermost_[id]].LocalType = Type{};
        }
        return;
    }
    locals_.push_back(Local{id, type, innermost_[id]});
    innermost_[id] = static_cast<std::uint32_t>(locals_.size() - 1);
}

const Type* LocalScope::Find(std::string_view name) const {
    if (locals_.empty()) {
        return nullptr;
    }
    const NameId id = names_.Find(name);
    // A name stays interned after its block closes, so a known number can still have no local.
    if (id == kNoName || innermost_[id] == kNone) {
        return nullptr;
    }
    return &locals_[innermost_[id]].LocalType;
}

void LocalScope::OpenBlock() {
    blocks_.push_back(locals_.size());
}

void LocalScope::CloseBlock() {
    if (blocks_.empty()) {
        return;
    }
    while (locals_.size() > blocks_.back()) {
        innermost_[locals_.back().Name] = locals_.back().Hidden;
        locals_.pop_back();
    }
    blocks_.pop_back();
}

}  // namespace sweepwell::precise
