#pragma once

#include <string>

#include "Analysis.h"
#include "PreciseProject.h"
#include "ResultRow.h"
#include "SymbolIndex.h"

namespace sweepwell::precise {

// The row that lists the member as unused; an overload's carries its parameter list.
[[nodiscard]] ResultRow UnusedRowOf(const PreciseProject& project, const SymbolIndex& index,
                                    std::size_t member);

// The precise analysis: models each file's containers and members as it arrives, then resolves
// every reference by the types the code declares and reports each member that nothing uses.
// Its phases: reading (with the run's files), indexing (a yield at 40), resolving (40 to 90, by
// bytes of code), deciding (a yield at 90), reporting (90 to 100, by members).
class PreciseAnalysis final : public Analysis {
public:
    void AddFile(CodeFile file, std::string text) override;
    [[nodiscard]] RunEnd Finish(RunObserver& observer) override;

private:
    PreciseProject project_;
};

}  // namespace sweepwell::precise
