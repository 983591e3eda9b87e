#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "NameTable.h"
#include "Type.h"

namespace sweepwell::precise {

// The locals of one code body (parameters, Var, Const, loop and Catch variables) in nested
// blocks: a local hides a member of its name inside its block. Names are lower-cased.
class LocalScope {
public:
    // More locals than any body declares; past it the scope only says that it overflowed.
    static constexpr std::size_t kMaxLocals = 1U << 16U;

    // Forgets every local, for the next body.
    void Clear();

    // A name declared twice in one block (in two #If branches) has an unknown type.
    void Declare(std::string_view name, const Type& type);
    // The innermost local of that name, or null.
    [[nodiscard]] const Type* Find(std::string_view name) const;

    void OpenBlock();
    void CloseBlock();

    // True once a body declared more than kMaxLocals: a name may then be a local not kept.
    [[nodiscard]] bool Overflowed() const { return overflowed_; }

private:
    struct Local {
        NameId Name = kNoName;
        Type LocalType;
        std::uint32_t Hidden = kNone;  // the local of the same name it hides
    };
    static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);

    NameTable names_;
    std::vector<Local> locals_;
    std::vector<std::uint32_t> innermost_;  // per name: its innermost local, or kNone
    std::vector<std::size_t> blocks_;       // per open block: the locals before it
    bool overflowed_ = false;
};

}  // namespace sweepwell::precise
