/*
 * Builds the starting name table; kWords goes in first because WordId uses a word's index as its
 * id.
 */
#include "Words.h"

#include "FrameworkTypes.h"

namespace sweepwell::precise {

NameTable MakeWordTable() {
    NameTable table;
    for (const WordInfo& word : kWords) {
        table.Intern(word.Text);
    }
    for (const FrameworkClass& type : FrameworkClasses()) {
        table.Intern(type.Name);
    }
    return table;
}

}  // namespace sweepwell::precise
