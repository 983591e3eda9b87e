#include "Words.h"

namespace sweepwell::precise {

NameTable MakeWordTable() {
    NameTable table;
    for (const WordInfo& word : kWords) {
        table.Intern(word.Text);
    }
    return table;
}

}  // namespace sweepwell::precise
