// Writes a synthetic Xojo project in text format, laid out and worded like the IDE's own output:
// classes, modules and windows in nested folders, methods called with and without parentheses,
// through AddressOf and as members, properties read and written, comments and string literals,
// LF line ends. About a tenth of the declared items are used nowhere.
//
//   generate_project <output folder> <megabytes> [seed] [--typed]
//
// --typed also writes what a compiler can type, for the precise analysis: classes that inherit
// earlier classes and override their methods (calling Super), overloads, and calls through
// typed locals (Var x As New SomeClass, then x.Method(arguments of the declared types)).
// Without it the output is as before. The same size, seed and flavour always give the same
// project.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Method names are built from this table, kNouns and kQualifiers, and Pick reduces a random number
// modulo the table's length. Editing an entry, or adding one, therefore changes the project that a
// given seed produces, and timings taken on the old output no longer compare.
constexpr std::array<std::string_view, 40> kVerbs = {
    "Load",    "Save",     "Update",  "Compute", "Render",  "Parse",   "Build",    "Apply",
    "Reset",   "Validate", "Format",  "Export",  "Import",  "Refresh", "Handle",   "Create",
    "Remove",  "Insert",   "Find",    "Sort",    "Merge",   "Split",   "Print",    "Send",
    "Receive", "Open",     "Close",   "Draw",    "Measure", "Convert", "Register", "Notify",
    "Queue",   "Flush",    "Restore", "Collect", "Scan",    "Compare", "Select",   "Store"};
constexpr std::array<std::string_view, 48> kNouns = {
    "Customer", "Invoice",  "Total",    "Order",   "Line",     "Account", "Ledger",  "Report",
    "Item",     "Record",   "Balance",  "Payment", "Address",  "Contact", "Product", "Price",
    "Tax",      "Discount", "Shipment", "Stock",   "Supplier", "Entry",   "Journal", "Period",
    "Budget",   "Currency", "Rate",     "Summary", "Detail",   "Header",  "Footer",  "Column",
    "Row",      "Cell",     "Field",    "Filter",  "Query",    "Cache",   "Session", "Token",
    "Setting",  "Profile",  "Document", "Page",    "Section",  "Style",   "Font",    "Picture"};
// Four of the sixteen entries are empty, so a quarter of the names built with this table end at
// the noun, as in LoadCustomer rather than LoadCustomerList.
constexpr std::array<std::string_view, 16> kQualifiers = {
    "",     "",       "",      "",     "List", "Count", "Data", "Text",
    "Info", "Values", "Async", "Fast", "Map",  "Index", "Now",  "All"};
// Names many classes share, as real projects do (Refresh, Reset, ...).
constexpr std::array<std::string_view, 12> kCommonMethods = {
    "Refresh", "Reset",  "Clear",      "Load",  "Save",   "Validate",
    "Update",  "Render", "Initialize", "Close", "Redraw", "Invalidate"};
// Types for parameters, results, properties and locals. TypedMethod keeps views of these literals,
// which stay valid because string literals live as long as the program. A type added here gets Nil
// from LiteralOf unless it has a branch there.
constexpr std::array<std::string_view, 8> kTypes = {"Integer",  "String",  "Double",   "Boolean",
                                                    "Currency", "Variant", "DateTime", "Color"};
constexpr std::array<std::string_view, 6> kControls = {"PushButton", "TextField", "Label",
                                                       "ListBox",    "CheckBox",  "PopupMenu"};
constexpr std::array<std::string_view, 10> kComments = {
    "recompute the totals before drawing", "keep the order stable for the report",
    "TODO: move this into the model",      "the user may have changed the rate",
    "guard against an empty selection",    "rounding must match the printed invoice",
    "called from the timer as well",       "cache this, it is slow on large ledgers",
    "see the note about currencies above", "legacy path, kept for old documents"};

// One declaration planned for the project. ExtendPool fills it in long before Members writes it,
// so other code can mention the name first. Function and Parameters matter for methods only; a
// property keeps their defaults. Used = false stops UsedItem from choosing the item, which is how
// statements leave it without a use.
struct Item {
    std::string Name;
    bool Method = true;
    bool Function = false;
    bool Used = true;
    int Parameters = 0;
};

// A public method of a class already written, which typed calls may use.
struct TypedMethod {
    std::string Name;
    std::vector<std::string_view> ParameterTypes;
};

// What later classes and typed calls need to know of a class: its name and the public methods it
// declares itself, overrides and overloads included. Methods it merely inherits are not listed.
struct WrittenClass {
    std::string Name;
    std::vector<TypedMethod> Methods;
};

// A literal of a parameter type.
std::string_view LiteralOf(std::string_view type) {
    if (type == "Integer" || type == "Variant") {
        return "7";
    }
    if (type == "String") {
        return "\"text\"";
    }
    if (type == "Double" || type == "Currency") {
        return "1.5";
    }
    if (type == "Boolean") {
        return "True";
    }
    if (type == "Color") {
        return "&c336699";
    }
    // Of the types in kTypes only DateTime gets here, and Nil fits it as an object reference.
    return "Nil";
}

// Writes files until enough bytes are saved. For each file Run tops up the pool of planned items,
// chooses a kind and folder, and hands over to WriteClass, WriteModule or WriteWindow. These build
// the whole text in memory, let Members declare the next items of the pool, and pass the text to
// Save, which counts its bytes. All choices come from the one random generator, so adding,
// removing or moving a draw changes everything generated after it.
class Generator {
public:
    Generator(fs::path root, std::uint64_t targetBytes, std::uint64_t seed, bool typed)
        : root_(std::move(root)), target_(targetBytes), random_(seed), typed_(typed) {}

    void Run() {
        // An existing folder is kept with what it holds; files of the same name are overwritten,
        // others stay beside the new ones.
        fs::create_directories(root_);
        std::size_t fileNumber = 0;
        // The size is checked between files only, so the last file is written whole and the total
        // ends a little above the target.
        while (written_ < target_) {
            // Must come before the file is written: Members takes items from the pool without
            // checking its end. It is also the one place where the pool grows, and since that is
            // between files, the Item references held while a file is being written stay valid.
            ExtendPool();
            const std::uint64_t roll = Pick(100);
            const fs::path folder = FolderFor(fileNumber);
            // Out of 100 files about 72 are classes, 14 modules (72 to 85) and 14 windows (86 to
            // 99).
            if (roll < 72) {
                WriteClass(folder, fileNumber);
            } else if (roll < 86) {
                WriteModule(folder, fileNumber);
            } else {
                WriteWindow(folder, fileNumber);
            }
            ++fileNumber;
        }
        // next_ counts the items taken from the pool. Overrides, overloads, events, constants and
        // controls are written without taking one, so they are not in this number.
        std::cout << fileNumber << " files, " << written_ << " bytes, " << next_
                  << " items declared\n";
    }

private:
    fs::path root_;
    std::uint64_t target_;
    std::mt19937_64 random_;
    std::uint64_t written_ = 0;
    // Items before next_ are already in a file and those from next_ on are still to come; the
    // order is the order of declaration.
    std::vector<Item> pool_;  // every item, declared or still to be declared
    std::size_t next_ = 0;    // the next item of the pool to declare
    bool typed_;
    std::vector<WrittenClass> classes_;  // typed: the classes written so far
    // Points into classes_, so it holds only until the next push_back there. It is null outside
    // WriteClass and in untyped runs, which keeps the methods of modules and windows from being
    // recorded.
    WrittenClass* current_ = nullptr;    // typed: the class being written
    int localCount_ = 0;                 // typed: locals of the method being written

    // n must not be 0. The C++ standard fixes the sequence of mt19937_64, and the plain remainder
    // keeps the result the same with each standard library, which std::uniform_int_distribution
    // does not promise.
    std::uint64_t Pick(std::uint64_t n) { return random_() % n; }
    template <typename T, std::size_t N>
    std::string_view Pick(const std::array<T, N>& list) {
        return list[Pick(N)];
    }

    // Keeps declared items ahead of what the files need, so that code can call items that
    // later files declare.
    void ExtendPool() {
        // Keeps 4000 items in reserve, far more than the 25 a single file can declare and the 500
        // that UsedItem looks ahead. If a file declared 10 items, the next call adds 10.
        while (pool_.size() < next_ + 4000) {
            Item item;
            item.Method = Pick(100) < 62;
            const std::size_t number = pool_.size();
            if (item.Method) {
                // About 8 in 100 methods take a shared name such as Refresh, so many classes
                // declare the same one; the others join a verb, a noun and a qualifier.
                item.Name = Pick(100) < 8 ? std::string(Pick(kCommonMethods))
                                          : std::string(Pick(kVerbs)) + std::string(Pick(kNouns)) +
                                                std::string(Pick(kQualifiers));
                if (Pick(100) < 45) {
                    // The number is the item's place in the pool, wrapped: item 2000 gets 6 as a
                    // method (2000 % 997) and 501 as a property (2000 % 1499). It makes repeated
                    // names rarer without ruling them out.
                    item.Name += std::to_string(number % 997);
                }
                item.Function = Pick(100) < 40;
                item.Parameters = static_cast<int>(Pick(3));
            } else {
                item.Name = std::string(Pick(100) < 50 ? "m" : "") + std::string(Pick(kNouns)) +
                            std::string(Pick(kQualifiers)) + std::to_string(number % 1499);
            }
            item.Used = Pick(100) >= 10;
            pool_.push_back(std::move(item));
        }
    }

    // An item to use: declared already or soon, so that small projects use what they declare.
    const Item& UsedItem(bool method) {
        // Everything declared so far is in reach, plus the next 500 items. With next_ at 20,
        // places 0 to 519 can be chosen.
        const std::size_t reach = std::min(pool_.size(), next_ + 500);
        // Draws again until an item fits. Roughly 56 in 100 items are used methods and 34 are used
        // properties, so a few draws are enough. The number of draws varies, and each one moves
        // the random sequence on.
        for (;;) {
            const Item& item = pool_[Pick(reach)];
            if (item.Used && item.Method == method) {
                return item;
            }
        }
    }

    fs::path FolderFor(std::size_t fileNumber) {
        static constexpr std::array<std::string_view, 6> kAreas = {
            "Accounting", "User Interface", "Shared Resources", "Reports", "Data", "Network"};
        // File 125 goes to Network/Part 2: 125 % 6 is 5, the last area, and 125 / 60 is 2. Each
        // area thus gets ten files per Part folder.
        const std::string_view area = kAreas[fileNumber % kAreas.size()];
        return root_ / area / ("Part " + std::to_string(fileNumber / 60));
    }

    // The number of arguments follows the called item, but their kinds are drawn freely, so
    // Arguments(2) may give a number and a property name whatever the parameters' types are. Calls
    // that must match the types are written by TypedCall with LiteralOf instead.
    std::string Arguments(int count) {
        std::string text;
        for (int k = 0; k < count; ++k) {
            if (k > 0) {
                text += ", ";
            }
            switch (Pick(4)) {
                case 0:
                    text += std::to_string(Pick(1000));
                    break;
                case 1:
                    text += UsedItem(false).Name;
                    break;
                case 2:
                    text.append("\"").append(Pick(kNouns)).append("\"");
                    break;
                default:
                    text += "value";
                    break;
            }
        }
        return text;
    }

    // One statement of a method body, with its indentation and line end.
    void Statement(std::string& out, bool inFunction) {
        const std::string indent = "\t\t  ";
        // The bounds below are cumulative, so a branch's share is the gap to the bound before it:
        // 16 in 100 statements are calls with parentheses, the next 8 (16 to 23) calls without.
        // Moving one bound changes the share of two branches.
        const std::uint64_t roll = Pick(100);
        if (roll < 16) {
            const Item& m = UsedItem(true);
            out += indent + m.Name + "(" + Arguments(m.Parameters) + ")\n";
        } else if (roll < 24) {
            // The order of the tests matters. Without --typed the call is never made, so it takes
            // no random numbers and leaves the untyped output alone. When TypedCall gives false it
            // has added nothing to the text, and the next branch, with the same bound of 32,
            // writes a member call instead.
            out += indent + UsedItem(true).Name + "\n";  // a call without parentheses
        } else if (roll < 32 && typed_ && TypedCall(out, indent)) {
            // a call through a typed local
        } else if (roll < 32) {
            const Item& m = UsedItem(true);
            out += indent + "Var r" + std::to_string(Pick(9)) +
                   " As Variant = " + std::string(Pick(kNouns)) + "Instance." + m.Name + "(" +
                   Arguments(m.Parameters) + ")\n";
        } else if (roll < 35) {
            out += indent + "AddHandler mTimer.Action, AddressOf " + UsedItem(true).Name + "\n";
        } else if (roll < 37) {
            const Item& m = UsedItem(true);
            out += indent + "Call " + m.Name + "(" + Arguments(m.Parameters) + ")\n";
        } else if (roll < 48) {
            const Item& p = UsedItem(false);
            out += indent + "total = total + " + p.Name + " * " + std::to_string(Pick(10)) + "\n";
        } else if (roll < 58) {
            out += indent + UsedItem(false).Name + " = " + std::to_string(Pick(500)) + "\n";
        } else if (roll < 63) {
            const Item& p = UsedItem(false);
            out += indent + "If " + p.Name + " > 0 Then\n" + indent + "  " + p.Name + " = " +
                   p.Name + " - 1\n" + indent + "End If\n";
        } else if (roll < 67) {
            const Item& p = UsedItem(false);
            out += indent + "For i As Integer = 0 To " + p.Name + ".LastIndex\n" + indent +
                   "  total = total + i\n" + indent + "Next\n";
        } else if (roll < 71) {
            out += indent + UsedItem(false).Name + ".Add(" + Arguments(1) + ")\n";
        } else if (roll < 77) {
            out += indent + "s = \"" + std::string(Pick(kNouns)) + ": \" + Str(" +
                   UsedItem(false).Name + ")\n";
        } else if (roll < 87) {
            out += indent + "// " + std::string(Pick(kComments)) + "\n";
        } else if (roll < 90) {
            out += indent + "' " + std::string(Pick(kComments)) + "\n";
        } else if (roll < 95) {
            out += indent + "Var tmp As " + std::string(Pick(kTypes)) + "\n";
        } else {
            out += indent + "System.DebugLog(CurrentMethodName + \" " + std::string(Pick(kVerbs)) +
                   "\")\n";
        }
        // The draw is made for functions only; in a Sub the test stops before Pick. The extra line
        // is an early return that also reads a property.
        if (inFunction && Pick(100) < 5) {
            out += indent + "If total < 0 Then Return " + UsedItem(false).Name + "\n";
        }
    }

    // Var xN As New SomeClass, then xN.Method(literals of its parameter types); false when no
    // written class has a public method yet.
    bool TypedCall(std::string& out, const std::string& indent) {
        if (classes_.empty()) {
            return false;
        }
        const std::size_t recent = std::min<std::size_t>(classes_.size(), 300);
        // Chooses among the latest 300 classes: with 1000 written, places 700 to 999. The class
        // being written is already in the list, so a method may create its own class and call a
        // method recorded earlier in the same file.
        const WrittenClass& target = classes_[classes_.size() - 1 - Pick(recent)];
        if (target.Methods.empty()) {
            return false;
        }
        // For a method Save with the parameters String and Double this writes Var x0 As New, the
        // class name, and then x0.Save("text", 1.5).
        const TypedMethod& method = target.Methods[Pick(target.Methods.size())];
        const std::string local = "x" + std::to_string(localCount_++);
        out += indent + "Var " + local + " As New " + target.Name + "\n";
        out += indent + local + "." + method.Name + "(";
        for (std::size_t k = 0; k < method.ParameterTypes.size(); ++k) {
            out += (k > 0 ? ", " : "") + std::string(LiteralOf(method.ParameterTypes[k]));
        }
        out += ")\n";
        return true;
    }

    // Names parameters by position: String and Color give "p0 As String, p1 As Color". Override
    // relies on these names when it passes the arguments on.
    std::string TypedParameters(const std::vector<std::string_view>& types) {
        std::string text;
        for (std::size_t k = 0; k < types.size(); ++k) {
            text.append(k > 0 ? ", " : "").append("p").append(std::to_string(k)).append(" As ");
            text.append(types[k]);
        }
        return text;
    }

    std::string Parameters(int count) {
        std::string text;
        for (int k = 0; k < count; ++k) {
            if (k > 0) {
                text += ", ";
            }
            text.append("p").append(std::to_string(k)).append(" As ").append(Pick(kTypes));
        }
        return text;
    }

    void Method(std::string& out, const Item& item, std::string_view scopeWord) {
        static constexpr std::array<std::string_view, 3> kFlags = {"&h0", "&h21", "&h1"};
        static constexpr std::array<std::string_view, 3> kAccess = {"", "Private ", "Protected "};
        // The second draw happens only when the first is not public. That makes 55 in 100 methods
        // public, about 34 private and 11 protected.
        const std::size_t access = Pick(100) < 55 ? 0 : (Pick(100) < 75 ? 1 : 2);
        const std::string_view kind = item.Function ? "Function" : "Sub";
        // Starts the typed locals at x0 again, so their names are distinct within a method and
        // short in every one.
        localCount_ = 0;
        out += "\t#tag Method, Flags = " + std::string(kFlags[access]) + "\n\t\t";
        // A scopeWord given by WriteModule takes the place of the drawn access word; the Flags
        // value above comes from access in both cases.
        out += scopeWord.empty() ? std::string(kAccess[access]) : std::string(scopeWord);
        std::vector<std::string_view> types;
        // Both branches draw one type per parameter and write the same form of signature; the
        // typed one also keeps the types, which the record further down needs.
        if (typed_) {
            for (int k = 0; k < item.Parameters; ++k) {
                types.push_back(Pick(kTypes));
            }
            out += std::string(kind) + " " + item.Name + "(" + TypedParameters(types) + ")";
        } else {
            out += std::string(kind) + " " + item.Name + "(" + Parameters(item.Parameters) + ")";
        }
        if (item.Function) {
            out += " As " + std::string(Pick(kTypes));
        }
        out += "\n\t\t  Var total As Integer\n\t\t  Var s As String\n";
        const std::uint64_t statements = 2 + Pick(9);
        for (std::uint64_t k = 0; k < statements; ++k) {
            Statement(out, item.Function);
        }
        if (item.Function) {
            out += "\t\t  Return total\n";
        }
        out += "\t\tEnd " + std::string(kind) + "\n\t#tag EndMethod\n\n\n";
        // Recorded only after the body is written, so the statements of a method cannot make a
        // typed call to the method itself through this entry. Private and protected methods are
        // left out because other classes could not call them.
        if (typed_ && current_ != nullptr && access == 0) {
            current_->Methods.push_back(TypedMethod{item.Name, types});
            // An overload needs a parameter to differ in, hence the test for empty. The first type
            // becomes String, or Integer if it was String, so it always changes: Double, Color
            // gives String, Color. The record above holds its own copy of the types and is not
            // affected.
            if (!types.empty() && Pick(100) < 10) {
                // An overload: the same name, another type first.
                types[0] = types[0] == "String" ? "Integer" : "String";
                out += "\t#tag Method, Flags = &h0\n\t\tSub " + item.Name + "(" +
                       TypedParameters(types) + ")\n\t\t  System.DebugLog(\"overload\")\n" +
                       "\t\tEnd Sub\n\t#tag EndMethod\n\n\n";
                current_->Methods.push_back(TypedMethod{item.Name, types});
            }
        }
    }

    // An override of a superclass's method, with the same parameters, that calls it via Super.
    void Override(std::string& out, const TypedMethod& method) {
        std::string arguments;
        for (std::size_t k = 0; k < method.ParameterTypes.size(); ++k) {
            arguments += (k > 0 ? ", p" : "p") + std::to_string(k);
        }
        out += "\t#tag Method, Flags = &h0\n\t\tSub " + method.Name + "(" +
               TypedParameters(method.ParameterTypes) + ")\n\t\t  Super." + method.Name + "(" +
               arguments + ")\n\t\tEnd Sub\n\t#tag EndMethod\n\n\n";
        // Recorded for this class too, so typed calls can reach the override and a later subclass
        // can override it again, giving chains of Super calls.
        current_->Methods.push_back(method);
    }

    void Property(std::string& out, const Item& item) {
        const std::string type(Pick(kTypes));
        // Shares: 12 in 100 are computed properties, 43 private, 10 protected arrays (the
        // parentheses after the name) and 35 public, half of those with a default value.
        const std::uint64_t roll = Pick(100);
        if (roll < 12) {
            out +=
                "\t#tag ComputedProperty, Flags = &h0\n\t\t#tag Getter\n\t\t\tGet\n\t\t\t  "
                "Return m" +
                item.Name +
                "Store\n\t\t\tEnd Get\n\t\t#tag EndGetter\n"
                "\t\t#tag Setter\n\t\t\tSet\n\t\t\t  m" +
                item.Name + "Store = value\n\t\t\tEnd Set\n\t\t#tag EndSetter\n\t\t" + item.Name +
                " As " + type + "\n\t#tag EndComputedProperty\n\n";
        } else if (roll < 55) {
            out += "\t#tag Property, Flags = &h21\n\t\tPrivate " + item.Name + " As " + type +
                   "\n\t#tag EndProperty\n\n";
        } else if (roll < 65) {
            out += "\t#tag Property, Flags = &h1\n\t\tProtected " + item.Name + "() As " + type +
                   "\n\t#tag EndProperty\n\n";
        } else {
            out += "\t#tag Property, Flags = &h0, Description = 546865206F776E6572\n\t\t" +
                   item.Name + " As " + type + (Pick(2) == 0 ? " = 0" : "") +
                   "\n\t#tag EndProperty\n\n";
        }
    }

    // Declares the next few items of the pool; gives the public properties declared.
    std::vector<std::string> Members(std::string& out, std::size_t count,
                                     std::string_view scopeWord) {
        // Gets the name of each property in the order written. Property draws the scope itself and
        // does not report it, so the names are collected whatever their scope.
        std::vector<std::string> shown;
        for (std::size_t k = 0; k < count; ++k) {
            // Taking the item and moving next_ on in one step makes sure that no item is declared
            // twice.
            const Item& item = pool_[next_++];
            if (item.Method) {
                Method(out, item, scopeWord);
            } else {
                Property(out, item);
                shown.push_back(item.Name);
            }
        }
        return shown;
    }

    std::string TypeName(std::size_t fileNumber) {
        // The file number makes the name unique in the project, since the nouns hold no digits:
        // two files may both draw Invoice and Ledger but become InvoiceLedger12 and
        // InvoiceLedger40.
        return std::string(Pick(kNouns)) + std::string(Pick(kNouns)) + std::to_string(fileNumber);
    }

    void Save(const fs::path& folder, const std::string& name, const std::string& text) {
        fs::create_directories(folder);
        // Binary mode keeps the line ends as LF on Windows too. The temporary stream is closed at
        // the end of this statement.
        std::ofstream(folder / name, std::ios::binary) << text;
        // This count is what brings the loop in Run to its end, so each file has to be saved
        // through here.
        written_ += text.size();
    }

    void WriteClass(const fs::path& folder, std::size_t fileNumber) {
        const std::string name = TypeName(fileNumber);
        const WrittenClass* super = nullptr;
        if (typed_ && !classes_.empty() && Pick(100) < 40) {
            const std::size_t recent = std::min<std::size_t>(classes_.size(), 200);
            // One of the latest 200 classes. The new class is not in the list yet, so it cannot
            // inherit itself, and as superclasses are always older, no cycle can arise.
            super = &classes_[classes_.size() - 1 - Pick(recent)];
        }
        std::string out = "#tag Class\nProtected Class " + name + "\nInherits " +
                          (super != nullptr ? super->Name : std::string(Pick(kNouns)) + "Base") +
                          "\n";
        // Holds a copy of at most one method. The push_back below may move the elements of
        // classes_ and leave super dangling, so everything needed from the superclass, its name
        // included, is read before that point.
        std::vector<TypedMethod> overridden;
        if (super != nullptr && !super->Methods.empty() && Pick(100) < 60) {
            overridden.push_back(super->Methods[Pick(super->Methods.size())]);
        }
        if (typed_) {
            classes_.push_back(WrittenClass{name, {}});
            // Set after the push_back, as the class's final place is known only then. Nothing else
            // is added to classes_ until the next class, so the pointer holds for the whole file.
            current_ = &classes_.back();
            for (const TypedMethod& method : overridden) {
                Override(out, method);
            }
        }
        if (Pick(3) == 0) {
            out += "\t#tag Event\n\t\tSub Opening()\n\t\t  " + UsedItem(true).Name +
                   "\n\t\tEnd Sub\n\t#tag EndEvent\n\n\n";
        }
        // Declares 6 to 25 items. The names that come back are needed for the ViewBehavior block
        // below.
        const std::vector<std::string> shown = Members(out, 6 + Pick(20), "");
        out += "\t#tag Note, Name = Remarks\n\t\t" + std::string(Pick(kComments)) +
               "\n\t#tag EndNote\n\n\n";
        out += "\t#tag ViewBehavior\n";
        // Repeats each property's name in quotes outside any code. A property that no statement
        // uses therefore still occurs a second time in the file, and an analysis has to tell this
        // from a real use.
        for (const std::string& property : shown) {
            out += "\t\t#tag ViewProperty\n\t\t\tName=\"" + property +
                   "\"\n\t\t\tVisible=false\n\t\t\tGroup=\"Behavior\"\n\t\t\tInitialValue=\"\"\n"
                   "\t\t\tType=\"String\"\n\t\t\tEditorType=\"MultiLineEditor\"\n"
                   "\t\t#tag EndViewProperty\n";
        }
        out += "\t#tag EndViewBehavior\nEnd Class\n#tag EndClass\n";
        // Cleared before the next file, whose methods would otherwise be added to this class if it
        // is a module or a window.
        current_ = nullptr;
        Save(folder, name + ".xojo_code", out);
    }

    void WriteModule(const fs::path& folder, std::size_t fileNumber) {
        const std::string name = TypeName(fileNumber) + "Module";
        std::string out = "#tag Module\nProtected Module " + name + "\n";
        // In half of the modules each method is written with Protected as its scope word; in the
        // others the word is drawn per method. Properties are not affected.
        Members(out, 4 + Pick(16), Pick(2) == 0 ? "Protected " : "");
        out +=
            "\t#tag Constant, Name = kVersion, Type = Double, Dynamic = False, Default = "
            "\\\"2\", Scope = Public\n\t#tag EndConstant\n\n\nEnd Module\n#tag EndModule\n";
        Save(folder, name + ".xojo_code", out);
    }

    void WriteWindow(const fs::path& folder, std::size_t fileNumber) {
        const std::string name = "win" + TypeName(fileNumber);
        std::string out = "#tag DesktopWindow\nBegin DesktopWindow " + name +
                          "\n   Height          =   400\n   Title           =   \"" +
                          std::string(Pick(kNouns)) + "\"\n   Width           =   600\n";
        std::vector<std::string> controls;
        const std::uint64_t controlCount = 2 + Pick(6);
        for (std::uint64_t k = 0; k < controlCount; ++k) {
            const std::string_view type = Pick(kControls);
            // The number runs on across the control types, as in Label1, ListBox2, so names cannot
            // repeat within a window. They are kept because the event blocks at the end of the
            // file must refer to the same controls.
            controls.push_back(std::string(type) + std::to_string(k + 1));
            out += "   Begin Desktop" + std::string(type) + " " + controls.back() +
                   "\n      Left            =   " + std::to_string(20 + 10 * k) +
                   "\n      Top             =   " + std::to_string(20 + 30 * k) +
                   "\n      Enabled         =   True\n   End\n";
        }
        out += "End\n#tag EndDesktopWindow\n\n#tag WindowCode\n";
        out += "\t#tag Event\n\t\tSub Opening()\n\t\t  " + UsedItem(true).Name +
               "\n\t\tEnd Sub\n\t#tag EndEvent\n\n\n";
        Members(out, 3 + Pick(12), "");
        out += "#tag EndWindowCode\n\n";
        // One block per control, each calling a used method without parentheses. These stand after
        // the window's own code, so a method may be used only outside the part that declares the
        // members.
        for (const std::string& control : controls) {
            out += "#tag Events " + control + "\n\t#tag Event\n\t\tSub Pressed()\n\t\t  " +
                   UsedItem(true).Name + "\n\t\tEnd Sub\n\t#tag EndEvent\n#tag EndEvents\n";
        }
        out +=
            "#tag ViewBehavior\n\t#tag ViewProperty\n\t\tName=\"Title\"\n\t\tType=\"String\"\n"
            "\t#tag EndViewProperty\n#tag EndViewBehavior\n";
        Save(folder, name + ".xojo_window", out);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Views of the argv strings, which last for the whole run.
    std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto typedFlag = std::find(args.begin(), args.end(), "--typed");
    const bool typed = typedFlag != args.end();
    if (typed) {
        // The flag may stand anywhere; with it removed, folder, size and seed keep the places 0, 1
        // and 2. The result is stored in typed first because erase invalidates the iterator.
        args.erase(typedFlag);
    }
    if (args.size() < 2) {
        std::cerr << "usage: generate_project <output folder> <megabytes> [seed] [--typed]\n";
        return 2;
    }
    // Fractions are allowed: 0.5 gives 524288 bytes. Text that is not a number becomes 0 and is
    // turned down below.
    const double megabytes = std::atof(std::string(args[1]).c_str());
    // The seed is 1 when none is given, so two runs without a seed also produce the same project.
    const std::uint64_t seed =
        args.size() > 2 ? std::strtoull(std::string(args[2]).c_str(), nullptr, 10) : 1;
    if (megabytes <= 0) {
        std::cerr << "the size must be a positive number of megabytes\n";
        return 2;
    }
    Generator(std::string(args[0]), static_cast<std::uint64_t>(megabytes * 1024 * 1024), seed,
              typed)
        .Run();
    return 0;
}
