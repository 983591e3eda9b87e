// Writes a folder of Xojo projects shaped like the code users keep on disk and point the tool at:
// several libraries and the applications that use them, each saved by the IDE as a text project.
//
//   generate_workspace <output folder> <megabytes> [seed]
//
// The same size and seed always give the same folder. Its layout:
//
//   Libraries/<Library>/          a library's own repository: <Library>.xojo_project (its demo),
//                                 the library's code in <Library>/, a demo window and test groups
//   Shared Code/                  code several applications take through "../Shared Code/" paths
//   <Application>/                an application: <Application>.xojo_project and, for some, a
//                                 second project (a web or console variant) sharing its folders;
//                                 Desktop/ (App, windows, containers), Model/ (classes, modules),
//                                 Tests/ (test groups), Libraries/<Library>/ (a vendored copy of
//                                 a library, at the version the application took)
//
// Each manifest names the files of its project; the vendored copies repeat a library's classes,
// modules and members by name, as copies do, and older copies lack what later versions added.
//
// The figures it follows are our own reading of how public Xojo repositories are laid out (no
// real project is on this machine, so they are estimates; each is a constant or a LogNormal call
// below, where it can be tuned). As measured on its 10 MB output, seed 1:
// - files: of the .xojo_code files, classes about 70% (test groups, subclasses of TestGroup whose
//   methods end in "Test", about 9%), modules about a quarter (half of them mostly extension
//   methods, Extends String or an array; libraries hold more modules, applications more windows),
//   interfaces 3%; a code file's size is log-normal, median about 9.5 KB, mean 14 KB, a tenth
//   above 30 KB, the largest 100 to 150 KB; windows and containers have a median near 18 KB, half
//   of it layout; a fifth of the classes subclass a framework control, and those and the windows
//   list 18 to 30 of the framework's properties for the inspector (#tag ViewBehavior), as the IDE
//   writes them; three classes in ten carry a note of documentation (log-normal, median 6 lines);
// - members: log-normal around 14 a class or module (1 to 200), 8 a window; about two thirds
//   methods, a fifth stored properties (public, protected, private, shared, arrays), 5% computed
//   properties and 5% constants (some dynamic, with translations), a few event definitions and
//   enums; a fifth of the method names are the common ones every library has (Constructor,
//   ToString, Load, Count, Operator_Compare, ...), and about one method in seven belongs to an
//   overload family of 2 to 4;
// - bodies: log-normal around 8 lines (1 to 300), indented as the IDE does (two tabs, then two
//   blanks a level); about one use of a project name (method, property, constant; bare, through
//   Self, a module, a typed local or an extension's receiver) every two code lines, framework
//   calls, about one line in ten a comment and a quarter of the methods opening with one, a string
//   literal in one code line in eight, If/For/Select/Try blocks nested up to three deep, and
//   #If Target blocks with Declares now and then;
// - layouts: 4 to 60 controls a window (log-normal, median 12), each with 13 to 20 settings;
//   about 60% of the controls that have a usual event handle it, calling the window's members;
// - reuse: an application vendors one to four libraries, so a library's classes and members
//   appear once per copy; about 8% of a library's members appeared in a later version than the
//   one a copy holds; about a tenth of the members are used nowhere.

#include <algorithm>
#include <array>
#include <cmath>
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

// Pick draws an index modulo the length of a list, so adding, removing or reordering words here or
// in the lists below changes what a given seed writes. The declared size must match too: with
// fewer words than the size, the tail would be empty entries that Pick could still return.
constexpr std::array<std::string_view, 44> kVerbs = {
    "Load",    "Save",    "Update", "Compute", "Render",  "Parse",   "Build",  "Apply",   "Reset",
    "Format",  "Export",  "Import", "Refresh", "Handle",  "Create",  "Remove", "Insert",  "Find",
    "Sort",    "Merge",   "Split",  "Print",   "Send",    "Receive", "Open",   "Close",   "Draw",
    "Measure", "Convert", "Notify", "Flush",   "Restore", "Collect", "Scan",   "Compare", "Select",
    "Store",   "Encode",  "Decode", "Append",  "Resize",  "Connect", "Read",   "Validate"};
// The most used list: it feeds the names of types, members, controls and subfolders, and also
// window titles and translations. An entry must therefore be usable inside an identifier and
// inside a path.
constexpr std::array<std::string_view, 56> kNouns = {
    "Customer", "Invoice",  "Total",   "Order",    "Line",     "Account", "Ledger",  "Report",
    "Item",     "Record",   "Balance", "Payment",  "Address",  "Contact", "Product", "Price",
    "Tax",      "Discount", "Stock",   "Supplier", "Entry",    "Journal", "Period",  "Budget",
    "Currency", "Rate",     "Summary", "Detail",   "Header",   "Footer",  "Column",  "Row",
    "Cell",     "Field",    "Filter",  "Query",    "Cache",    "Session", "Token",   "Setting",
    "Profile",  "Document", "Page",    "Section",  "Style",    "Font",    "Picture", "Json",
    "Xml",      "Socket",   "Request", "Response", "Database", "Cursor",  "Buffer",  "Path"};
// The draw is uniform over positions, so repeating an entry weighs it: the first value fills 5 of
// the 12 places and comes up about 42% of the time, each other value about 8%.
constexpr std::array<std::string_view, 12> kQualifiers = {
    "", "", "", "", "", "List", "Count", "Data", "Text", "Info", "Async", "Index"};
// Method names every library has; they make many members share a name across classes.
constexpr std::array<std::string_view, 24> kCommonMethods = {"Constructor",
                                                             "ToString",
                                                             "Load",
                                                             "Save",
                                                             "Count",
                                                             "Clear",
                                                             "Reset",
                                                             "Refresh",
                                                             "Update",
                                                             "Validate",
                                                             "Item",
                                                             "Add",
                                                             "Remove",
                                                             "IndexOf",
                                                             "Close",
                                                             "Open",
                                                             "Parse",
                                                             "Value",
                                                             "Name",
                                                             "Redraw",
                                                             "Operator_Compare",
                                                             "Operator_Convert",
                                                             "Invalidate",
                                                             "Initialize"};
// MakeType puts the first three letters of a code base's name in front of its class and interface
// names, so words that begin alike would give two libraries the same prefix.
constexpr std::array<std::string_view, 10> kLibraryWords = {
    "String", "Json", "Http", "Sql", "Image", "Pdf", "Date", "Crypto", "Grid", "Chart"};
constexpr std::array<std::string_view, 10> kLibrarySuffixes = {
    "Kit", "Utils", "Lib", "Extras", "Tools", "Core", "Plus", "Helpers", "Framework", "Pack"};
constexpr std::array<std::string_view, 10> kApplicationWords = {
    "Invoicer", "Inventory", "Scheduler", "Notebook", "Catalog",
    "Tracker",  "Ledger",    "Mailer",    "Planner",  "Archive"};
// Argument compares these spellings to choose a fitting literal for a call. A type added here
// without a branch there gets the general fallback, as DateTime, Color and Variant do now.
constexpr std::array<std::string_view, 8> kPlainTypes = {
    "Integer", "String", "Double", "Boolean", "Currency", "DateTime", "Color", "Variant"};
// Used both as comment lines in bodies and, two at a time, as the sentences of a class note, so
// each entry must stay on one line.
constexpr std::array<std::string_view, 12> kComments = {
    "recompute the totals before drawing",
    "keep the order stable for the report",
    "TODO: move this into the model",
    "the user may have changed the rate in the meantime",
    "guard against an empty selection",
    "rounding must match the printed invoice",
    "called from the timer as well, so keep it cheap",
    "cache this, it is slow on large ledgers",
    "see the note about currencies above",
    "legacy path, kept for documents saved by version 1",
    "Windows reports the size in pixels, macOS in points",
    "FIXME: this breaks when the list is sorted by the user"};
// These are placed between double quotes without escaping, so an entry must not contain a double
// quote or a line break.
constexpr std::array<std::string_view, 10> kStrings = {"Are you sure you want to delete this item?",
                                                       "Untitled",
                                                       "yyyy-MM-dd",
                                                       "SELECT * FROM ",
                                                       "application/json",
                                                       "Could not open the file: ",
                                                       "Total: ",
                                                       ", ",
                                                       "<none>",
                                                       "OK"};

// What the IDE's inspector lists of the framework's own properties of a window or a control.
constexpr std::array<std::string_view, 30> kInspected = {"Name",
                                                         "Interfaces",
                                                         "Super",
                                                         "Index",
                                                         "Left",
                                                         "Top",
                                                         "Width",
                                                         "Height",
                                                         "LockLeft",
                                                         "LockTop",
                                                         "LockRight",
                                                         "LockBottom",
                                                         "TabIndex",
                                                         "TabPanelIndex",
                                                         "TabStop",
                                                         "Enabled",
                                                         "Visible",
                                                         "Tooltip",
                                                         "AllowAutoDeactivate",
                                                         "Transparent",
                                                         "Backdrop",
                                                         "AllowFocusRing",
                                                         "AllowTabs",
                                                         "InitialParent",
                                                         "HasBackgroundColor",
                                                         "BackgroundColor",
                                                         "Composite",
                                                         "Title",
                                                         "MinimumWidth",
                                                         "MinimumHeight"};

// A row of the table below: what WindowText needs to lay out a control and, later in the same
// file, to write its event handler.
struct Control {
    std::string_view Type;    // DesktopButton, ...
    std::string_view Suffix;  // what its names end with
    std::string_view Event;   // the event it usually handles
    // Written as it stands between the parentheses of the handler's Sub line.
    std::string_view EventParameters;
};
// Drawn uniformly for each control of a window. WindowText keeps pointers to these rows while it
// writes the window's code, which works because the table has static storage.
constexpr std::array<Control, 10> kControls = {{
    {"DesktopButton", "Button", "Pressed", ""},
    {"DesktopTextField", "Field", "TextChanged", ""},
    {"DesktopLabel", "Label", "", ""},
    {"DesktopListBox", "List", "SelectionChanged", ""},
    {"DesktopCheckBox", "Check", "ValueChanged", ""},
    {"DesktopPopupMenu", "Popup", "SelectionChanged", "item As DesktopMenuItem"},
    {"DesktopCanvas", "Canvas", "Paint", "g As Graphics, areas() As Rect"},
    {"DesktopGroupBox", "Group", "", ""},
    {"DesktopTextArea", "Area", "TextChanged", ""},
    {"DesktopRadioButton", "Radio", "ValueChanged", ""},
}};

// Callee also takes two of these as broad requests: Property stands for a value that can be read
// or assigned, and any other kind for something that can be called.
enum class MemberKind { Sub, Function, Extension, Property, Computed, Constant, Hook, Enum };
enum class TypeKind { Class, Module, Interface, TestGroup, Window, App };

// One declaration in the model. The model is built once and written many times, so whatever must
// be alike in each copy is decided here, and the body is regenerated from Seed.
struct Member {
    std::string Name;
    MemberKind Kind = MemberKind::Sub;
    // In the model's spelling, where an array is "Integer()". An extension's receiver is not in
    // this list, so call arguments can be made straight from it.
    std::vector<std::string> ParameterTypes;
    std::string Type;  // a function's result, a property's type, an extension's receiver
    // Used directly as an index into the three-entry tables of Flags and AccessWord, so a value
    // outside 0 to 2 would read past them.
    int Access = 0;    // 0 public, 1 protected, 2 private
    // When false, Callee passes the member over, which leaves it declared but not called by
    // generated code.
    bool Used = true;
    int Since = 0;  // the library version that added it
    // Start of the random sequence for the body. Zero means the body has no sequence of its own
    // and draws from the current one, as event handlers do.
    std::uint64_t Seed = 0;
    // A threshold for Body, not an exact length: a nested block begun just below it is still
    // finished.
    int Lines = 0;  // body lines
};

// A class, module, interface, test group, window or application object of the model. Its name also
// becomes its file name.
struct Type {
    std::string Name;
    TypeKind Kind = TypeKind::Class;
    std::string Folder;  // below the code base's folder
    // Written after Inherits when not empty. A name starting with "Desktop" also makes
    // ViewBehavior add the framework's properties.
    std::string Super;
    std::vector<Member> Members;
    // Versions count from 0; a copy at a lower version than this leaves out the whole file and its
    // manifest line.
    int Since = 0;
    int Controls = 0;  // windows: controls in the layout
    // Does three jobs: it restarts the random sequence for the type's text, its parity decides
    // whether a module holds mostly extensions, and its low 32 bits become the id in the manifest.
    std::uint64_t Seed = 0;
};

// A library or an application's own code.
struct CodeBase {
    std::string Name;
    // Bodies are written through pointers into this vector and into the members of its types, so
    // neither may change while a code base is being written.
    std::vector<Type> Types;
    // Indexes into the generator's libraries_ rather than pointers, since that vector moves its
    // elements as it grows. Empty for libraries and for the shared code.
    std::vector<std::size_t> Uses;  // libraries its code calls
    // How many versions exist. The newest is Versions - 1, and a copy at that version holds every
    // type and member.
    int Versions = 1;
};

// What a body may name: the members of its own type and of the types it reaches.
struct Scope {
    const CodeBase* Base = nullptr;
    // Set anew for each type written, while the rest of the scope stays the same for the whole
    // code base.
    const Type* Own = nullptr;
    std::vector<const CodeBase*> Reached;
    // A version of Base. It says nothing of the reached code bases, which have version counts of
    // their own.
    int Version = 0;
};

// Works in two stages for each code base: the Make methods draw a model of types and members, then
// WriteCodeBase turns that model into text, as often as copies are needed. Both stages share one
// random engine, so the order of calls is part of the result: one extra draw while a model is made
// shifts what follows. While text is written the engine is reseeded from the type or member and
// put back afterwards, so the amount of text drawn for one type does not disturb the next. Run is
// meant to be called once on an object.
class Generator {
public:
    Generator(fs::path root, std::uint64_t targetBytes, std::uint64_t seed)
        : root_(std::move(root)), target_(targetBytes), random_(seed) {}

    // The shared code comes first because applications call into shared_ and append
    // sharedManifest_ to their manifests. After that libraries and applications alternate at
    // random until enough bytes are written. With a small target the shared code alone can reach
    // it, and then no library or application follows.
    void Run() {
        fs::create_directories(root_);
        // 250 * 1024 is 256000 bytes, which MakeCodeBase turns into 256000 / 10500 = 24 types,
        // plus the demo window it adds to code that is not an application.
        shared_ = MakeCodeBase("SharedCode", false, 250 * 1024);
        // The newest version is written, so no type or member is held back by its Since. The
        // prefix climbs out of the application's folder, because the manifest lines are read
        // relative to the application's project file.
        WriteCodeBase(shared_, shared_.Versions - 1, root_ / "Shared Code", "../Shared Code/",
                      sharedManifest_);
        while (written_ < target_) {
            // Two libraries must exist before the first application, which picks its vendored
            // copies among them. From then on a library comes up 30% of the time and an
            // application 70%.
            if (libraries_.size() < 2 || Pick(100) < 30) {
                WriteLibrary();
            } else {
                WriteApplication();
            }
        }
        // The counts cover the source files that went through Save; project files are written by
        // WriteManifest and are in neither figure.
        std::cout << files_ << " files, " << written_ << " bytes, " << libraries_.size()
                  << " libraries, " << applications_ << " applications\n";
    }

private:
    fs::path root_;
    // A soft limit: it is tested before each file, so the last file may carry the total past it.
    std::uint64_t target_;
    // The C++ standard fixes the output of this engine for a seed, while the algorithms of the
    // library's distribution classes are left open. That is why the helpers below use remainders
    // and a formula of their own.
    std::mt19937_64 random_;
    // Grows by the size of each source text. It ends the loop in Run and also cuts a code base
    // short in WriteCodeBase.
    std::uint64_t written_ = 0;
    std::size_t files_ = 0;
    std::size_t applications_ = 0;
    // Adding a library may move the others, so references and pointers into this vector must not
    // outlive the writing of one code base.
    std::vector<CodeBase> libraries_;
    CodeBase shared_;                          // the code under Shared Code/
    // Filled once at the start of Run and then copied to the end of each application's desktop
    // manifest.
    std::vector<std::string> sharedManifest_;  // its lines in an application's manifest

    // Returns 0 to n - 1 and takes one draw. n must not be zero, as the remainder would be
    // undefined. The slight bias of a remainder does not matter for an n so far below 2 to the
    // 64th.
    std::uint64_t Pick(std::uint64_t n) { return random_() % n; }
    // Chosen over the number version when the argument is an array. The result refers into the
    // list itself, so it is valid as long as the list is; the lists passed here are static.
    template <typename T, std::size_t N>
    const T& Pick(const std::array<T, N>& list) {
        return list[Pick(N)];
    }
    // Chance(20) is true for the draws 0 to 19 of 0 to 99. It takes a draw whenever it is
    // evaluated, so its place in an && or || condition decides whether the sequence moves on.
    bool Chance(int percent) { return Pick(100) < static_cast<std::uint64_t>(percent); }

    // Log-normal around a median, within bounds: the shape of file sizes and counts in real code.
    int LogNormal(double median, double sigma, int least, int most) {
        // The shift keeps the top 53 bits, as many as a double holds exactly. Adding one keeps u1
        // above zero, where the logarithm below would be infinite.
        const double u1 = (static_cast<double>(random_() >> 11) + 1.0) / 9007199254740993.0;
        const double u2 = static_cast<double>(random_() >> 11) / 9007199254740992.0;
        // The Box-Muller transform: two uniform numbers give one normally distributed number with
        // mean 0 and deviation 1. The constant is two pi.
        const double normal = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
        // Half of the values fall on each side of the median. With median 8 and sigma 0.9, one
        // deviation up gives 8 * 2.46, about 19.7, and one down gives about 3.3.
        const double value = median * std::exp(sigma * normal);
        // Clamping happens before the conversion, so a far outlier cannot overflow the int. The
        // conversion then drops the fraction, which makes 19.7 into 19.
        return static_cast<int>(
            std::clamp(value, static_cast<double>(least), static_cast<double>(most)));
    }

    // One name in five comes from the common list. The rest combine 44 verbs with 56 nouns, 2464
    // pairs before the qualifier, so accidental repeats across a workspace are frequent but not
    // the rule.
    std::string MethodName() {
        if (Chance(20)) {
            return std::string(Pick(kCommonMethods));
        }
        return std::string(Pick(kVerbs)) + std::string(Pick(kNouns)) +
               std::string(Pick(kQualifiers));
    }

    std::string ParameterType(const CodeBase& base) {
        // MakeType runs while the code base is still being filled, so this can name only types
        // finished earlier; the first type made finds the list empty and gets plain types.
        if (Chance(15) && !base.Types.empty()) {
            const Type& type = base.Types[Pick(base.Types.size())];
            // Anything but a class is refused, and the method falls through to a plain type. The
            // real share of project types is therefore below 15%.
            if (type.Kind == TypeKind::Class) {
                return type.Name;
            }
        }
        return std::string(Pick(kPlainTypes)) + (Chance(8) ? "()" : "");
    }

    // Expects type.Kind and type.Seed to be set already, and versions to be at least 1, since it
    // is used as a divisor.
    Member MakeMember(const CodeBase& base, const Type& type, int versions) {
        Member m;
        m.Seed = random_();
        m.Used = !Chance(10);
        // The 8% are spread evenly over the versions, version 0 included. With four versions about
        // 6% of the members are missing from the oldest copy, and with one version none are.
        m.Since = Chance(8) ? static_cast<int>(Pick(static_cast<std::uint64_t>(versions))) : 0;
        // Gives 55% public, then 45% * 70% = 31.5% private and the remaining 13.5% protected.
        m.Access = Chance(55) ? 0 : (Chance(70) ? 2 : 1);
        // One roll splits the kinds: 60 in 100 methods, 25 properties, 5 computed properties, 5
        // constants, and the last 5 events or enums. Test groups and interfaces override it,
        // because they hold nothing but methods.
        const std::uint64_t roll = Pick(100);
        // Taken from the parity of the module's seed so that all its members agree on the answer
        // without another field in the model.
        const bool extensions = type.Kind == TypeKind::Module && (type.Seed % 2) == 0;
        if (type.Kind == TypeKind::TestGroup) {
            m.Kind = MemberKind::Sub;
            m.Name = std::string(Pick(kVerbs)) + std::string(Pick(kNouns)) + "Test";
        } else if (roll < 60 || type.Kind == TypeKind::Interface) {
            // In an extension module 80% of the methods are extensions; the other 20%, like the
            // methods of other types, are split 45 to 55 between Function and Sub.
            m.Kind = extensions && Chance(80)
                         ? MemberKind::Extension
                         : (Chance(45) ? MemberKind::Function : MemberKind::Sub);
            m.Name = MethodName();
            // 35% of the methods take no parameter. The others take 1 or 2 in 70% of cases and 1
            // to 5 in the rest.
            const int parameters =
                static_cast<int>(Pick(100) < 35 ? 0 : 1 + Pick(Chance(70) ? 2 : 5));
            for (int k = 0; k < parameters; ++k) {
                m.ParameterTypes.push_back(ParameterType(base));
            }
            if (m.Kind == MemberKind::Extension) {
                // Call looks at this type to choose the receiver: the local s for String, the
                // local items for an array.
                m.Type = Chance(70) ? "String" : std::string(Pick(kPlainTypes)) + "()";
                // Overrides the access drawn above, so that an extension is public whatever the
                // roll was.
                m.Access = 0;
            } else if (m.Kind == MemberKind::Function) {
                m.Type = ParameterType(base);
            }
        } else if (roll < 85) {
            m.Kind = MemberKind::Property;
            // Private properties start with "m", the same prefix a computed property uses for the
            // field its getter and setter name.
            m.Name = (m.Access == 2 ? "m" : "") + std::string(Pick(kNouns)) +
                     std::string(Pick(kQualifiers));
            m.Type = ParameterType(base);
        } else if (roll < 90) {
            m.Kind = MemberKind::Computed;
            m.Name = std::string(Pick(kNouns)) + std::string(Pick(kQualifiers));
            m.Type = std::string(Pick(kPlainTypes));
        } else if (roll < 95) {
            m.Kind = MemberKind::Constant;
            m.Name = "k" + std::string(Pick(kNouns)) + std::string(Pick(kQualifiers));
            // Declaration writes this word as the constant's type and tests for "String" when it
            // chooses the default value and the translation.
            m.Type = Chance(50) ? "String" : "Double";
        } else if (roll < 98 && type.Kind == TypeKind::Class) {
            // Events are kept to classes. In a module or window the rolls 95 to 97 fall through to
            // the branch below, which makes enums 5% there instead of 2%.
            m.Kind = MemberKind::Hook;
            m.Name = std::string(Pick(kNouns)) + "Changed";
        } else {
            m.Kind = MemberKind::Enum;
            m.Name = std::string(Pick(kNouns)) + "Kinds";
        }
        // Drawn for each member, whatever its kind, though a body is written just for methods.
        m.Lines = LogNormal(8, 0.9, 1, 300);
        return m;
    }

    Type MakeType(const CodeBase& base, TypeKind kind, std::string folder, int versions) {
        Type type;
        type.Kind = kind;
        type.Folder = std::move(folder);
        // Must be drawn before the members, as MakeMember reads its parity.
        type.Seed = random_();
        type.Since = Chance(6) ? static_cast<int>(Pick(static_cast<std::uint64_t>(versions))) : 0;
        switch (kind) {
            case TypeKind::Class:
            case TypeKind::Interface:
                // In a code base named JsonKit a class becomes, for instance, JsoInvoiceLine. The
                // prefix makes names from different libraries clash less often.
                type.Name =
                    base.Name.substr(0, 3) + std::string(Pick(kNouns)) + std::string(Pick(kNouns));
                if (kind == TypeKind::Class) {
                    // A fifth subclass a framework control, which the inspector lists in full.
                    static constexpr std::array<std::string_view, 4> kControlSupers = {
                        "DesktopCanvas", "DesktopListBox", "DesktopTextField", "DesktopContainer"};
                    // After the 20% that subclass a control, the other 80% are shared evenly by
                    // the last two choices, 40% each.
                    type.Super = Chance(20)   ? std::string(Pick(kControlSupers))
                                 : Chance(50) ? ""
                                              : std::string(Pick(kNouns)) + "Base";
                }
                break;
            case TypeKind::Module:
                type.Name = std::string(Pick(kNouns)) + (Chance(50) ? "Extensions" : "Utils");
                break;
            case TypeKind::TestGroup:
                type.Name = std::string(Pick(kNouns)) + "Tests";
                // The exact word matters for a reader of the output: it is what marks the class as
                // a group of tests, along with method names ending in "Test".
                type.Super = "TestGroup";
                break;
            case TypeKind::Window:
                type.Name = std::string(Pick(kNouns)) + (Chance(75) ? "Window" : "Container");
                // WindowText draws this many controls; the members drawn below are separate from
                // them.
                type.Controls = LogNormal(12, 0.8, 4, 60);
                break;
            case TypeKind::App:
                type.Name = "App";
                type.Super = "DesktopApplication";
                break;
        }
        // Counts the draws, not the final members: overloads added in the loop come on top, so a
        // type can end with more than the upper bound.
        const int count =
            kind == TypeKind::Window ? LogNormal(8, 0.8, 1, 80) : LogNormal(14, 0.9, 1, 200);
        for (int k = 0; k < count; ++k) {
            type.Members.push_back(MakeMember(base, type, versions));
            // A copy, not a reference: the overloads are appended to the same vector, and its
            // growth would leave a reference dangling.
            const Member made = type.Members.back();
            // Needs at least one parameter, because an overload is made by replacing the first
            // one.
            if ((made.Kind == MemberKind::Sub || made.Kind == MemberKind::Function) &&
                !made.ParameterTypes.empty() && Chance(12)) {
                // An overload family: the same name, other parameter types.
                const int more = 1 + static_cast<int>(Pick(3));
                // One to three siblings join the original, which gives a family of two to four.
                for (int j = 0; j < more; ++j) {
                    // Name, access, version, result and length stay those of the original, so the
                    // whole family appears in a copy or is missing from it together.
                    Member overload = made;
                    // Without a seed of its own the overload would start its body from the same
                    // random point as the original.
                    overload.Seed = random_();
                    // When the original's first parameter is not a String, the first sibling takes
                    // String and so is sure to differ: Load(p0 As Integer) gets the sibling
                    // Load(p0 As String). In the other cases a type is drawn.
                    overload.ParameterTypes[0] = j == 0 && overload.ParameterTypes[0] != "String"
                                                     ? "String"
                                                     : ParameterType(base);
                    type.Members.push_back(overload);
                }
            }
        }
        return type;
    }

    // A library or application's model, about the given size of code.
    CodeBase MakeCodeBase(std::string name, bool application, int bytes) {
        CodeBase base;
        base.Name = std::move(name);
        // A library has 1 to 4 versions. An application has one, so its types and members all get
        // Since 0 and are written at version 0.
        base.Versions = application ? 1 : 1 + static_cast<int>(Pick(4));
        // About 10 KB of text per file on average (the median is smaller).
        const int types = std::max(3, bytes / 10500);
        // The application object is made first and lies outside the count of types. Its Desktop
        // folder keeps it out of the console variant.
        if (application) {
            base.Types.push_back(MakeType(base, TypeKind::App, "Desktop", 1));
        }
        // The order of creation shows in the result, since parameter types can name just the
        // classes made before them.
        for (int k = 0; k < types; ++k) {
            // Libraries hold more modules (a quarter of their files), applications windows.
            const std::uint64_t roll = Pick(100) + (application ? 0 : 9);
            // For an application the rolls 0 to 99 give 22% windows, 12% modules, 10% test groups,
            // 3% interfaces and 53% classes. For a library they run from 9 to 108, so modules get
            // 9 to 33, which is 25%, and classes 47 to 108, which is 62%.
            if (application && roll < 22) {
                base.Types.push_back(MakeType(base, TypeKind::Window, "Desktop", base.Versions));
            } else if (roll < 34) {
                base.Types.push_back(MakeType(base, TypeKind::Module,
                                              application ? "Model" : base.Name, base.Versions));
            } else if (roll < 44) {
                base.Types.push_back(MakeType(base, TypeKind::TestGroup, "Tests", base.Versions));
            } else if (roll < 47) {
                base.Types.push_back(MakeType(base, TypeKind::Interface,
                                              application ? "Model" : base.Name, base.Versions));
            } else {
                std::string folder = application ? "Model" : base.Name;
                // Just under a third of the classes go one folder deeper, for example
                // Model/Invoices, so paths in the manifests differ in depth.
                if (Chance(30)) {
                    folder += "/" + std::string(Pick(kNouns)) + "s";
                }
                base.Types.push_back(MakeType(base, TypeKind::Class, folder, base.Versions));
            }
        }
        // Code without an application object gets one window in Demo. This also applies to the
        // shared code.
        if (!application) {
            base.Types.push_back(MakeType(base, TypeKind::Window, "Demo", base.Versions));
        }
        // One project holds one type of a name.
        std::vector<std::string> names;
        // Names must be unique because they become file names: two types of the same name in one
        // folder would write to the same file.
        for (Type& type : base.Types) {
            const std::string name = type.Name;
            // Each try starts from the unnumbered name, so three modules called LedgerUtils become
            // LedgerUtils, LedgerUtils2 and LedgerUtils3. A numbered name is tested like any other
            // before it is taken.
            for (int k = 2; std::find(names.begin(), names.end(), type.Name) != names.end(); ++k) {
                type.Name = name + std::to_string(k);
            }
            names.push_back(type.Name);
        }
        return base;
    }

    // ---- Writing ----------------------------------------------------------------------------

    void Save(const fs::path& file, const std::string& text) {
        // This form of create_directories throws when the folder cannot be made and does nothing
        // when it already exists.
        fs::create_directories(file.parent_path());
        // Binary mode keeps line ends as a single newline on Windows too, so the size counted
        // below is the size of the text on disk. The temporary stream closes at the end of the
        // statement.
        std::ofstream(file, std::ios::binary) << text;
        written_ += text.size();
        ++files_;
    }

    // Uses just the low 32 bits, written as eight digits after eight fixed zeros: 0x1A2B gives
    // &h0000000000001A2B.
    static std::string HexId(std::uint64_t value) {
        static constexpr std::string_view kDigits = "0123456789ABCDEF";
        std::string text = "&h00000000";
        // Runs from the highest group of four bits to the lowest, so the digits come out in
        // reading order and leading zeros are kept.
        for (int shift = 28; shift >= 0; shift -= 4) {
            text += kDigits[(value >> shift) & 0xF];
        }
        return text;
    }

    // Writes a code base's types at a version into a folder; adds its manifest lines.
    void WriteCodeBase(const CodeBase& base, int version, const fs::path& folder,
                       const std::string& manifestPrefix, std::vector<std::string>& manifest) {
        // Lives for this call only. Its pointers into the libraries hold because nothing adds a
        // library while text is written.
        Scope scope;
        scope.Base = &base;
        scope.Version = version;
        for (const std::size_t used : base.Uses) {
            scope.Reached.push_back(&libraries_[used]);
        }
        // Applications are the ones with an entry in Uses, so this test tells them from libraries
        // and from the shared code itself.
        if (!base.Uses.empty()) {
            scope.Reached.push_back(&shared_);  // libraries never call the applications' code
        }
        for (const Type& type : base.Types) {
            // Once the target is reached the remaining types are passed over too. The manifest
            // line is added after the file is saved, so a code base cut short lists just the files
            // it has.
            if (type.Since > version || written_ >= target_) {
                continue;
            }
            scope.Own = &type;
            const bool window = type.Kind == TypeKind::Window;
            const std::string file =
                type.Folder + "/" + type.Name + (window ? ".xojo_window" : ".xojo_code");
            // The engine is saved, reseeded for the text and then put back. The models drawn
            // afterwards thus do not depend on how many numbers this type's text took.
            std::mt19937_64 saved = random_;
            random_.seed(type.Seed);  // each type's text is the same in every copy
            Save(folder / file, window ? WindowText(type, scope) : CodeText(type, scope));
            random_ = saved;
            // The word a project file puts before the name. Test groups and the application object
            // count as classes here.
            const std::string_view kind = window                             ? "DesktopWindow"
                                          : type.Kind == TypeKind::Module    ? "Module"
                                          : type.Kind == TypeKind::Interface ? "Interface"
                                                                             : "Class";
            // The path starts right after the semicolon, which WriteApplication relies on when it
            // looks for ";Desktop/". A vendored module gives, for example,
            // Module=LedgerUtils;Libraries/JsonKit/JsonKit/LedgerUtils.xojo_code followed by its
            // id.
            manifest.push_back(std::string(kind) + "=" + type.Name + ";" + manifestPrefix + file +
                               ";" + HexId(type.Seed) + ";&h0000000000000000;false");
        }
    }

    // Surrounds the collected lines with the fixed settings of a project file. It bypasses Save,
    // so project files do not count towards the target size.
    void WriteManifest(const fs::path& file, std::string_view kind,
                       const std::vector<std::string>& lines, std::string_view name) {
        std::string text = "Type=" + std::string(kind) + "\nRBProjectVersion=2023.031\n";
        text += "MinIDEVersion=20210300\nOrigIDEVersion=20230300\n";
        for (const std::string& line : lines) {
            text += line + "\n";
        }
        text += "DefaultWindow=\nAppMenuBar=\nMajorVersion=1\nMinorVersion=0\n";
        text += "WinProductName=" + std::string(name) + "\nIsWebProject=False\n";
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    void WriteLibrary() {
        // From the second library on, the number of libraries so far is appended: JsonKit, then
        // perhaps PdfTools1, then GridCore2. The names and folders stay distinct even if the words
        // repeat.
        const std::string name = std::string(Pick(kLibraryWords)) +
                                 std::string(Pick(kLibrarySuffixes)) +
                                 (libraries_.empty() ? "" : std::to_string(libraries_.size()));
        // The median is 400 KB of code, about 39 types, with bounds of 80 KB and 4 MB. The size
        // sets how many types are drawn; the bytes written follow from their text.
        libraries_.push_back(
            MakeCodeBase(name, false, LogNormal(400 * 1024, 0.8, 80 * 1024, 4 << 20)));
        // Taken after the library is stored, since storing it may move the vector's elements.
        const CodeBase& library = libraries_.back();
        std::vector<std::string> manifest;
        const fs::path folder = root_ / "Libraries" / name;
        // A library's own repository holds its newest version, and an empty prefix makes the
        // manifest paths relative to its own folder.
        WriteCodeBase(library, library.Versions - 1, folder, "", manifest);
        WriteManifest(folder / (name + ".xojo_project"), "Desktop", manifest, name);
    }

    // Needs at least one library to pick from; the test in Run provides two. The vendored copies
    // are written first and the application's own code after them, with one list collecting the
    // manifest lines of both.
    void WriteApplication() {
        // The running number makes each application's name and folder distinct, starting at 1.
        const std::string name =
            std::string(Pick(kApplicationWords)) + std::to_string(++applications_);
        // The cap by the number of libraries is what lets the loop below end, because it collects
        // that many different indexes.
        const std::size_t vendored = std::min<std::size_t>(libraries_.size(), 1 + Pick(4));
        std::vector<std::size_t> chosen;
        while (chosen.size() < vendored) {
            const std::size_t pick = Pick(libraries_.size());
            // A library already chosen is drawn again, so no application holds two copies of the
            // same one.
            if (std::find(chosen.begin(), chosen.end(), pick) == chosen.end()) {
                chosen.push_back(pick);
            }
        }
        const int bytes = LogNormal(600 * 1024, 0.8, 120 * 1024, 6 << 20);
        CodeBase application = MakeCodeBase(name, true, bytes);
        // Must be set before the application's code is written: WriteCodeBase reads it to decide
        // which libraries the bodies may call.
        application.Uses = chosen;
        const fs::path folder = root_ / name;
        std::vector<std::string> manifest;
        for (const std::size_t k : chosen) {
            const CodeBase& library = libraries_[k];
            // Drawn for each copy, so two applications can hold the same library at different
            // versions. A library with three versions gives 0, 1 or 2.
            const int version =
                static_cast<int>(Pick(static_cast<std::uint64_t>(library.Versions)));
            const std::string prefix = "Libraries/" + library.Name + "/";
            WriteCodeBase(library, version, folder / "Libraries" / library.Name, prefix, manifest);
        }
        WriteCodeBase(application, 0, folder, "", manifest);
        // The shared code is added to a copy of the list, so the variant below starts from the
        // lines without it.
        std::vector<std::string> desktop = manifest;
        desktop.insert(desktop.end(), sharedManifest_.begin(), sharedManifest_.end());
        WriteManifest(folder / (name + ".xojo_project"), "Desktop", desktop, name);
        if (Chance(35)) {
            // A console or web variant that shares the model and the vendored libraries.
            std::vector<std::string> variant;
            for (const std::string& line : manifest) {
                // Drops the application's own windows and application object. Vendored demo
                // windows stay, because their paths begin with Libraries/.
                if (line.find(";Desktop/") == std::string::npos) {
                    variant.push_back(line);
                }
            }
            WriteManifest(folder / (name + " Console.xojo_project"), "Console", variant,
                          name + " Console");
        }
    }

    // ---- Declarations -----------------------------------------------------------------------

    static std::string_view Flags(int access) {
        // In the order of Member::Access: public, protected, private.
        static constexpr std::array<std::string_view, 3> kFlags = {"&h0", "&h1", "&h21"};
        return kFlags[static_cast<std::size_t>(access)];
    }
    static std::string_view AccessWord(int access) {
        // The two words end in a blank so they can be put directly before a name or keyword.
        static constexpr std::array<std::string_view, 3> kWords = {"", "Protected ", "Private "};
        return kWords[static_cast<std::size_t>(access)];
    }

    // "Name(a As T, b() As U)"; an array type is written "U()" in the model.
    static std::string Signature(const Member& m) {
        // An extension LoadItem on String with one array parameter gives LoadItem(Extends value As
        // String, p1() As Integer). The receiver takes position 0, so the numbering of the others
        // starts at 1.
        std::string text = m.Name;
        text += '(';
        std::size_t k = 0;
        // Moves the array mark from the type to the name: "Integer()" loses its last two
        // characters and the parentheses follow the parameter's name instead.
        const auto parameter = [&text, &k](std::string_view name, std::string_view type) {
            const bool array = type.ends_with("()");
            text.append(k > 0 ? ", " : "").append(name);
            text.append(array ? "() As " : " As ");
            text.append(array ? type.substr(0, type.size() - 2) : type);
            ++k;
        };
        // The receiver has to be the first parameter, so it is added before the loop.
        if (m.Kind == MemberKind::Extension) {
            parameter(m.Type.ends_with("()") ? "Extends items" : "Extends value", m.Type);
        }
        for (const std::string& type : m.ParameterTypes) {
            std::string name(1, 'p');
            name += std::to_string(k);
            parameter(name, type);
        }
        text += ')';
        return text;
    }

    // Decides the attributes from the type's random sequence, while the body draws from the
    // member's own. Body puts the sequence back, so the declarations that follow do not depend on
    // how long this body was.
    void Method(std::string& out, const Member& m, const Scope& scope, bool inModule) {
        const bool function = m.Kind == MemberKind::Function;
        // Extensions are written as Sub, with the receiver in the signature and no result.
        const std::string_view kind = function ? "Function" : "Sub";
        out += "\t#tag Method, Flags = " + std::string(Flags(m.Access));
        if (Chance(5)) {
            out += ", CompatibilityFlags = (TargetDesktop and (Target32Bit or Target64Bit))";
        }
        if (Chance(10)) {
            out += ", Description = 52657475726E7320746865206974656D";
        }
        out += "\n\t\t";
        if (inModule) {
            out += m.Access == 0 ? "" : (m.Access == 1 ? "Protected " : "Private ");
        } else {
            out += AccessWord(m.Access);
        }
        if (Chance(4) && !inModule) {
            out += "Shared ";
        }
        out += std::string(kind) + " " + Signature(m);
        if (function) {
            out += " As " + m.Type;
        }
        out += "\n";
        // An interface gives just the signature and the closing line.
        if (scope.Own->Kind != TypeKind::Interface) {
            Body(out, m, scope);
        }
        out += "\t\tEnd " + std::string(kind) + "\n\t#tag EndMethod\n\n";
    }

    void Declaration(std::string& out, const Member& m, const Scope& scope, bool inModule) {
        switch (m.Kind) {
            case MemberKind::Sub:
            case MemberKind::Function:
            case MemberKind::Extension:
                Method(out, m, scope, inModule);
                break;
            case MemberKind::Property:
                out += "\t#tag Property, Flags = " + std::string(Flags(m.Access)) + "\n\t\t" +
                       std::string(AccessWord(m.Access)) + (Chance(5) ? "Shared " : "") + m.Name +
                       (Chance(10) ? "()" : "") + " As " + m.Type +
                       (Chance(20) && m.Type == "Integer" ? " = 0" : "") +
                       "\n\t#tag EndProperty\n\n";
                break;
            case MemberKind::Computed:
                // The getter and setter work on a field named like the property with "m" in front.
                // The setter also makes one project call, so that uses occur outside ordinary
                // methods too.
                out +=
                    "\t#tag ComputedProperty, Flags = &h0\n\t\t#tag Getter\n\t\t\tGet\n\t\t\t  "
                    "Return m" +
                    m.Name +
                    "\n\t\t\tEnd Get\n\t\t#tag EndGetter\n\t\t#tag Setter\n\t\t\tSet\n\t\t\t  m" +
                    m.Name + " = value\n\t\t\t  " + SimpleCall(scope) +
                    "\n\t\t\tEnd Set\n\t\t#tag EndSetter\n\t\t" + m.Name + " As " + m.Type +
                    "\n\t#tag EndComputedProperty\n\n";
                break;
            case MemberKind::Constant:
                // A Double has the fixed default 12, a String one of the sample texts. The tests
                // for "String" come before the chances, so a Double takes no draws for them.
                out += "\t#tag Constant, Name = " + m.Name + ", Type = " + m.Type +
                       ", Dynamic = " + (m.Type == "String" && Chance(30) ? "True" : "False") +
                       ", Default = \\\"" +
                       (m.Type == "String" ? std::string(Pick(kStrings)) : "12") +
                       "\", Scope = " + (m.Access == 2 ? "Private" : "Public") + "\n";
                if (m.Type == "String" && Chance(20)) {
                    out += "\t\t#Tag Instance, Platform = Any, Language = de, Definition  = \\\"" +
                           std::string(Pick(kNouns)) + "\"\n";
                }
                out += "\t#tag EndConstant\n\n";
                break;
            case MemberKind::Hook:
                out += "\t#tag Hook, Flags = &h0\n\t\tEvent " + m.Name + "()\n\t#tag EndHook\n\n";
                break;
            case MemberKind::Enum:
                out += "\t#tag Enum, Name = " + m.Name + ", Type = Integer, Flags = &h0\n";
                // The bound is drawn again on each pass. The list has at least 3 and at most 7
                // entries and leans to the short side: it stops at 3 in one case of five. Drawing
                // the bound once would change the output of existing seeds.
                for (int k = 0; k < 3 + static_cast<int>(Pick(5)); ++k) {
                    // The position added to the noun keeps the entries of one enum distinct even
                    // when a noun repeats.
                    out += std::string(k == 0 ? "\t\t" : "\t\t  ") + std::string(Pick(kNouns)) +
                           std::to_string(k) + "\n";
                }
                out += "\t#tag EndEnum\n\n";
                break;
        }
    }

    void Members(std::string& out, const Type& type, const Scope& scope) {
        const bool inModule = type.Kind == TypeKind::Module;
        for (const Member& m : type.Members) {
            // This is where an older copy loses the members added later; the rest keep their
            // order.
            if (m.Since <= scope.Version) {
                Declaration(out, m, scope, inModule);
            }
        }
    }

    // Writes one inspector entry. The indent is repeated on each line because classes nest the
    // list one tab deep and windows do not.
    static void ViewProperty(std::string& out, const std::string& in, std::string_view name,
                             bool visible, std::string_view group, std::string_view type) {
        out.append(in).append("\t#tag ViewProperty\n").append(in).append("\t\tName=\"");
        out.append(name).append("\"\n").append(in).append("\t\tVisible=");
        out.append(visible ? "true" : "false").append("\n").append(in).append("\t\tGroup=\"");
        out.append(group).append("\"\n").append(in).append("\t\tInitialValue=\"\"\n");
        out.append(in).append("\t\tType=\"").append(type).append("\"\n").append(in);
        out.append("\t\tEditorType=\"\"\n").append(in).append("\t#tag EndViewProperty\n");
    }

    // The inspector's list: what the IDE writes for the framework's own properties of a window or
    // a control subclass (a large share of such files), then the type's public properties.
    void ViewBehavior(std::string& out, const Type& type, std::string_view indent) {
        const std::string in(indent);
        out += in + "#tag ViewBehavior\n";
        // The application object counts as well, since its superclass DesktopApplication starts
        // with the same word.
        const bool inherits = type.Kind == TypeKind::Window || type.Super.starts_with("Desktop");
        if (inherits) {
            // 30 entries minus 17 is 13, so the count runs from 18 + 0 to 18 + 12 = 30. The first
            // 18 names are thus present each time and the index stays within the list.
            const std::size_t count = 18 + Pick(kInspected.size() - 17);
            for (std::size_t k = 0; k < count; ++k) {
                // The first four names of the list are the identifying ones, written as String in
                // group ID, so their place at the front of kInspected matters.
                ViewProperty(out, in, kInspected[k], true, k < 4 ? "ID" : "Position",
                             k < 4 ? "String" : "Integer");
            }
        }
        for (const Member& m : type.Members) {
            // The inspector shows stored and computed properties; constants, methods and
            // non-public members are left out.
            if ((m.Kind == MemberKind::Property || m.Kind == MemberKind::Computed) &&
                m.Access == 0) {
                ViewProperty(out, in, m.Name, Chance(30), "Behavior", m.Type);
            }
        }
        out += in + "#tag EndViewBehavior\n";
    }

    std::string CodeText(const Type& type, const Scope& scope) {
        std::string out;
        // Modules and interfaces return from here without superclass, event handlers, note or
        // inspector list. The other kinds go on to the class form; windows are listed to cover the
        // enum, as WriteCodeBase sends them to WindowText.
        switch (type.Kind) {
            case TypeKind::Module:
                out = "#tag Module\nProtected Module " + type.Name + "\n";
                Members(out, type, scope);
                return out + "End Module\n#tag EndModule\n";
            case TypeKind::Interface:
                out = "#tag Interface\nProtected Interface " + type.Name + "\n";
                Members(out, type, scope);
                return out + "End Interface\n#tag EndInterface\n";
            case TypeKind::Class:
            case TypeKind::TestGroup:
            case TypeKind::App:
            case TypeKind::Window:
                break;
        }
        out = "#tag Class\nProtected Class " + type.Name + "\n";
        if (!type.Super.empty()) {
            out += "Inherits " + type.Super + "\n";
        }
        if (Chance(15)) {
            out += "Implements " + std::string(Pick(kNouns)) + "Provider\n";
        }
        // The application object gets an Opening handler without a draw, because the left side
        // already decides the condition. Other classes get one in 30% of cases.
        if (type.Kind == TypeKind::App || Chance(30)) {
            out += "\t#tag Event\n\t\tSub Opening()\n";
            Body(out, Handler(LogNormal(6, 0.7, 1, 40)), scope);
            out += "\t\tEnd Sub\n\t#tag EndEvent\n\n\n";
        }
        Members(out, type, scope);
        if (Chance(30)) {
            // Notes hold a class's documentation, often pages of it in libraries.
            out += "\t#tag Note, Name = About\n";
            // The number of lines is drawn once here, with a wide spread that makes a few notes
            // very long.
            for (int line = LogNormal(6, 1.0, 1, 120); line > 0; --line) {
                out += "\t\t" + std::string(Pick(kComments)) + "; " + std::string(Pick(kComments)) +
                       ".\n";
            }
            out += "\t#tag EndNote\n\n\n";
        }
        ViewBehavior(out, type, "\t");
        return out + "End Class\n#tag EndClass\n";
    }

    // Builds the file in the order layout, window code, control events, inspector list. The layout
    // comes first because the event sections refer to the controls by the names drawn there.
    std::string WindowText(const Type& type, const Scope& scope) {
        const bool container = type.Name.ends_with("Container");
        const std::string_view tag = container ? "DesktopContainer" : "DesktopWindow";
        std::string out =
            "#tag " + std::string(tag) + "\nBegin " + std::string(tag) + " " + type.Name + "\n";
        static constexpr std::array<std::string_view, 12> kWindowSettings = {
            "Backdrop        =   0",    "BackgroundColor =   &cFFFFFF", "Composite       =   False",
            "DefaultLocation =   2",    "HasCloseButton  =   True",     "HasMaximizeButton=   True",
            "Height          =   480",  "ImplicitInstance=   True",     "MinimumWidth    =   400",
            "Resizeable      =   True", "Visible         =   True",     "Width           =   640"};
        for (const std::string_view setting : kWindowSettings) {
            out += "   " + std::string(setting) + "\n";
        }
        out += "   Title           =   \"" + std::string(Pick(kNouns)) + "\"\n";
        // Remembers each control's name and table row until the event sections are written, after
        // the window's own members.
        std::vector<std::pair<std::string, const Control*>> controls;
        for (int k = 0; k < type.Controls; ++k) {
            const Control& control = Pick(kControls);
            controls.emplace_back(std::string(Pick(kNouns)) + std::string(control.Suffix) +
                                      (k > 9 ? std::to_string(k) : ""),
                                  &control);
            out += "   Begin " + std::string(control.Type) + " " + controls.back().first + "\n";
            static constexpr std::array<std::string_view, 14> kSettings = {
                "AllowAutoDeactivate=   True", "Bold            =   False",
                "Enabled         =   True",    "FontName        =   \"System\"",
                "FontSize        =   0.0",     "Index           =   -2147483648",
                "Italic          =   False",   "LockBottom      =   False",
                "LockLeft        =   True",    "LockRight       =   False",
                "LockTop         =   True",    "Scope           =   2",
                "Transparent     =   False",   "Visible         =   True"};
            // 8 to 14 of the fixed settings, taken from the front of a list of 14. With the five
            // lines written below and a tooltip half of the time, a control has 13 to 20 settings.
            const std::size_t settings = 8 + Pick(7);
            for (std::size_t s = 0; s < settings; ++s) {
                out += "      " + std::string(kSettings[s]) + "\n";
            }
            out += "      Height          =   " + std::to_string(20 + Pick(200)) +
                   "\n      Left            =   " + std::to_string(20 + Pick(500)) +
                   "\n      TabIndex        =   " + std::to_string(k) +
                   "\n      Top             =   " + std::to_string(20 + Pick(400)) +
                   "\n      Width           =   " + std::to_string(80 + Pick(400)) + "\n";
            if (Chance(50)) {
                out += "      Tooltip         =   \"" + std::string(Pick(kStrings)) + "\"\n";
            }
            out += "   End\n";
        }
        out += "End\n#tag End" + std::string(tag) + "\n\n#tag WindowCode\n";
        out += "\t#tag Event\n\t\tSub Opening()\n";
        // The handler has no seed, so its body draws from the window's sequence, which
        // WriteCodeBase started from the window's seed.
        Body(out, Handler(LogNormal(6, 0.7, 1, 40)), scope);
        out += "\t\tEnd Sub\n\t#tag EndEvent\n\n\n";
        Members(out, type, scope);
        out += "#tag EndWindowCode\n\n";
        for (const auto& [name, control] : controls) {
            // Controls without a usual event are passed over before the chance is drawn; of the
            // others 60% get a handler.
            if (control->Event.empty() || !Chance(60)) {
                continue;
            }
            out += "#tag Events " + name + "\n\t#tag Event\n\t\tSub " +
                   std::string(control->Event) + "(" + std::string(control->EventParameters) +
                   ")\n";
            Body(out, Handler(LogNormal(4, 0.8, 1, 60)), scope);
            out += "\t\tEnd Sub\n\t#tag EndEvent\n#tag EndEvents\n";
        }
        // Window files hold this list at the outermost level, hence no indent.
        ViewBehavior(out, type, "");
        return out;
    }

    // What a body needs of an event handler, which has no member of its own.
    static Member Handler(int lines) {
        // The defaults matter: kind Sub means Body adds no Return line, and seed 0 means it keeps
        // drawing from the current sequence.
        Member m;
        m.Lines = lines;
        return m;
    }

    // ---- Bodies -------------------------------------------------------------------------------

    // A member a body may name: one of its own type's (a third of the time), its code base's, or
    // a reached library's; only what the version being written has, and only what is used.
    const Member* Callee(const Scope& scope, const Type*& owner, MemberKind wanted,
                         bool assigned = false) {
        // Limits the search to eight tries, since a type may have no member that fits and a search
        // without a limit might not end. Callers must handle the null result with a line that
        // needs no project member.
        for (int attempt = 0; attempt < 8; ++attempt) {
            // Below 35 the type itself is asked, from 35 to 64 its code base, and from 65 up a
            // reached one. Where nothing is reached, as in libraries, the last share goes to the
            // code base as well.
            const std::uint64_t roll = Pick(100);
            const CodeBase* base = scope.Base;
            if (roll >= 65 && !scope.Reached.empty()) {
                base = scope.Reached[Pick(scope.Reached.size())];
            }
            const Type* type = roll < 35 ? scope.Own : &base->Types[Pick(base->Types.size())];
            // Test groups are left out even when the text being written belongs to one, so its
            // calls go to other types.
            if (type->Members.empty() || type->Kind == TypeKind::TestGroup ||
                (type->Since > scope.Version && base == scope.Base)) {
                continue;
            }
            const Member& m = type->Members[Pick(type->Members.size())];
            // An event can be raised just from within its own class, so it counts as callable only
            // when the type is the one being written.
            const bool method = m.Kind == MemberKind::Sub || m.Kind == MemberKind::Function ||
                                m.Kind == MemberKind::Extension ||
                                (m.Kind == MemberKind::Hook && type == scope.Own);
            // With assigned set, constants are refused, which keeps them off the left side of an
            // assignment.
            const bool value = m.Kind == MemberKind::Property || m.Kind == MemberKind::Computed ||
                               (m.Kind == MemberKind::Constant && !assigned);
            const bool fits = wanted == MemberKind::Property ? value : method;
            // The version is compared for the code base being written and not for a reached one,
            // whose versions are counted separately.
            if (m.Used && fits && (m.Since <= scope.Version || base != scope.Base)) {
                // Set on success alone, so after a null result the caller's owner is unchanged.
                owner = type;
                return &m;
            }
        }
        return nullptr;
    }

    // Matches the type by its spelling. Half of the results are literals and half are names; s and
    // i are the locals Body declares at the top. Array types such as "String()" match no test and
    // take the last line.
    std::string Argument(std::string_view type) {
        if (type == "String") {
            return Chance(50) ? "\"" + std::string(Pick(kStrings)) + "\"" : "s";
        }
        if (type == "Integer" || type == "Double" || type == "Currency") {
            return Chance(50) ? std::to_string(Pick(100)) : "i";
        }
        if (type == "Boolean") {
            return Chance(50) ? "True" : "False";
        }
        return Chance(50) ? "Nil" : "value";
    }

    std::string Arguments(const Member& m) {
        std::string text;
        // An extension's receiver is not in ParameterTypes, so it is not repeated among the
        // arguments.
        for (std::size_t k = 0; k < m.ParameterTypes.size(); ++k) {
            text += (k > 0 ? ", " : "") + Argument(m.ParameterTypes[k]);
        }
        return text;
    }

    // A use of a project method: bare, with parentheses, through a module, a typed local or an
    // extension's receiver.
    std::string Call(const Scope& scope, std::string& before, const std::string& indent) {
        // Callee fills this in along with the member. The owner's kind decides how the call must
        // be qualified.
        const Type* owner = nullptr;
        const Member* m = Callee(scope, owner, MemberKind::Sub);
        if (m == nullptr) {
            return "System.DebugLog(CurrentMethodName)";
        }
        if (m->Kind == MemberKind::Hook) {
            return "RaiseEvent " + m->Name;
        }
        // Drawn before the form of the call is chosen, because the form without parentheses is
        // possible only when there are no arguments.
        const std::string arguments = Arguments(*m);
        const bool bare = arguments.empty() && Chance(50);
        const std::string call = m->Name + (bare ? "" : "(" + arguments + ")");
        // Comes before the tests on the owner: an extension is called on its receiver, so neither
        // Self nor the module's name may stand in front.
        if (m->Kind == MemberKind::Extension) {
            return (m->Type == "String" ? "s" : "items") + std::string(".") + call;
        }
        if (owner == scope.Own) {
            return Chance(10) ? "Self." + call : call;
        }
        if (owner->Kind == TypeKind::Module) {
            return owner->Name + "." + call;
        }
        if (owner->Kind == TypeKind::Class || owner->Kind == TypeKind::Interface) {
            // The declaration goes into before, which the caller has to write above the line that
            // uses the local.
            const std::string local = "o" + std::to_string(Pick(10));
            // An interface cannot be instantiated, so its local is declared without New.
            before += indent + "Var " + local + " As " +
                      (owner->Kind == TypeKind::Class ? "New " : "") + owner->Name + "\n";
            return local + "." + call;
        }
        // Reached for windows and the application object of other types; test groups were ruled
        // out by Callee.
        return call;
    }

    // A use of a project property or constant: its own type's by name, a module's through the
    // module, a class's through a typed local declared before the line.
    std::string PropertyUse(const Scope& scope, std::string& before, const std::string& indent,
                            bool assigned = false) {
        const Type* owner = nullptr;
        const Member* m = Callee(scope, owner, MemberKind::Property, assigned);
        if (m == nullptr) {
            // The integer local of Body stands in when no value was found.
            return "i";
        }
        if (owner == scope.Own) {
            return Chance(10) ? "Self." + m->Name : m->Name;
        }
        // A constant belongs to the type, so it is read through the type's name even in a class,
        // without a local.
        if (owner->Kind == TypeKind::Module || m->Kind == MemberKind::Constant) {
            return owner->Name + "." + m->Name;
        }
        // One of ten names, o0 to o9, with the declaration handed back through before as in Call.
        const std::string local = "o" + std::to_string(Pick(10));
        before += indent + "Var " + local + " As New " + owner->Name + "\n";
        return local + "." + m->Name;
    }

    std::string SimpleCall(const Scope& scope) {
        std::string before;
        const std::string call = Call(scope, before, "\t\t\t  ");
        // A setter has room for a single line here, so a call that would need a local declared
        // first is replaced by a log call.
        return before.empty() ? call : "System.DebugLog(\"set\")";
    }

    // One line of code, or a block of several; counts the lines written.
    void Statement(std::string& out, const Scope& scope, int depth, int& lines) {
        // Two tabs and two blanks for the body, then two more blanks a level.
        const std::string indent = "\t\t  " + std::string(static_cast<std::size_t>(depth) * 2, ' ');
        std::string before;
        const std::uint64_t roll = Pick(100);
        std::string line;
        if (roll < 22) {
            line = Call(scope, before, indent);
        } else if (roll < 32) {
            // Both sides may put a declaration into before; those end up together above the
            // assignment.
            line = PropertyUse(scope, before, indent, true) + " = " + Call(scope, before, indent);
        } else if (roll < 40) {
            line = "s = s + \"" + std::string(Pick(kStrings)) + "\" + Str(" +
                   PropertyUse(scope, before, indent) + ")";
        } else if (roll < 58) {
            line = std::string(Chance(80) ? "// " : "' ") + std::string(Pick(kComments));
        } else if (roll < 63) {
            line = "i = i + " + PropertyUse(scope, before, indent) + ".Length";
        } else if (roll < 67) {
            static constexpr std::array<std::string_view, 8> kFramework = {
                "Me.Invalidate", "System.DebugLog(s)",
                "s = s.Trim",    "i = Val(s)",
                "items.Add(s)",  "s = Format(i, \"#,##0.00\")",
                "Beep",          "s = s.ReplaceAll(\",\", \"\")"};
            line = std::string(Pick(kFramework));
        } else if (depth < 3 && roll < 77) {
            // Drawn before the If line is written, so that a declaration it needs lands above the
            // block.
            const std::string tested = PropertyUse(scope, before, indent);
            out += before + indent + "If " + tested + " <> Nil And i > " +
                   std::to_string(Pick(10)) + " Then\n";
            Block(out, scope, depth + 1, lines, 1 + static_cast<int>(Pick(4)));
            if (Chance(30)) {
                out += indent + "Else\n";
                Block(out, scope, depth + 1, lines, 1 + static_cast<int>(Pick(3)));
            }
            out += indent + "End If\n";
            // Counts the If and End If lines; the nested statements were counted by Block through
            // the same reference.
            lines += 2;
            return;
        } else if (depth < 3 && roll < 84) {
            if (Chance(50)) {
                out += indent + "For Each item As String In items\n";
            } else {
                out += indent + "For i As Integer = 0 To items.LastIndex\n";
            }
            Block(out, scope, depth + 1, lines, 1 + static_cast<int>(Pick(4)));
            out += indent + "Next\n";
            lines += 2;
            return;
        } else if (depth < 3 && roll < 88) {
            out += indent + "Select Case i\n";
            // As with the enum entries, the bound is drawn again on each pass: two cases at least,
            // four at most.
            for (int k = 0; k < 2 + static_cast<int>(Pick(3)); ++k) {
                out += indent + "Case " + std::to_string(k) + "\n";
                Block(out, scope, depth + 1, lines, 1 + static_cast<int>(Pick(2)));
            }
            out += indent + "Else\n" + indent + "  Return\n" + indent + "End Select\n";
            // The four lines outside the cases: Select Case, Else, Return and End Select.
            lines += 4;
            return;
        } else if (depth < 3 && roll < 91) {
            out += indent + "Try\n";
            Block(out, scope, depth + 1, lines, 1 + static_cast<int>(Pick(3)));
            out += indent + "Catch err As IOException\n" + indent +
                   "  System.DebugLog(CurrentMethodName + \": \" + err.Message)\n" + indent +
                   "End Try\n";
            // Try, Catch, the log line and End Try; the statements between them are already
            // counted.
            lines += 4;
            return;
        } else if (roll < 93) {
            // Made with the deeper indent because the call, and the declaration it may need, are
            // both written inside the Windows branch.
            const std::string call = Call(scope, before, indent + "  ");
            out += indent + "#If TargetMacOS Then\n" + indent +
                   "  Declare Function NSClassFromString Lib \"Cocoa\" (name As CFStringRef) As "
                   "Ptr\n" +
                   indent + "  Var p As Ptr = NSClassFromString(\"NSApplication\")\n" + indent +
                   "#ElseIf TargetWindows Then\n" + before + indent + "  " + call + "\n" + indent +
                   "#EndIf\n";
            lines += 6;
            return;
        } else {
            line = "Var v" + std::to_string(Pick(20)) + " As " + std::string(Pick(kPlainTypes)) +
                   " = " + PropertyUse(scope, before, indent);
        }
        // Declarations first, so each local exists before the line that uses it.
        out += before + indent + line + "\n";
        // However many declarations stand above the line, they count as one more.
        lines += 1 + (before.empty() ? 0 : 1);
    }

    // Here count is a number of statements, not of lines; one statement may itself be a nested
    // block.
    void Block(std::string& out, const Scope& scope, int depth, int& lines, int count) {
        for (int k = 0; k < count; ++k) {
            Statement(out, scope, depth, lines);
        }
    }

    // Writes the lines between a method's or handler's first and last line. With a seed of its own
    // a body starts from the same random point in each copy, even where an older copy lacks
    // members before it.
    void Body(std::string& out, const Member& m, const Scope& scope) {
        std::mt19937_64 saved = random_;
        if (m.Seed != 0) {
            random_.seed(m.Seed);
        }
        if (Chance(25)) {
            // One to three opening comments, the bound being drawn again on each pass. They are
            // not counted in the body's length.
            for (int k = 0; k < 1 + static_cast<int>(Pick(3)); ++k) {
                out += "\t\t  // " + std::string(Pick(kComments)) + "\n";
            }
        }
        // Statements and arguments name s and i freely, so both are declared at the top of each
        // body.
        out += "\t\t  Var s As String\n\t\t  Var i As Integer\n";
        if (Chance(40)) {
            out += "\t\t  Var items() As String\n";
        }
        // The two declarations above count, so a member with a length of 1 or 2 gets no further
        // statements.
        int lines = 2;
        // Ends because each statement adds at least one line. The last one may overshoot: at 7 of
        // 8 lines a Try block can still add five or more.
        while (lines < m.Lines) {
            Statement(out, scope, 0, lines);
        }
        // Handlers, Subs and extensions have no result, so they end without a Return.
        if (m.Kind == MemberKind::Function) {
            out += "\t\t  Return " + Argument(m.Type) + "\n";
        }
        // The counterpart of the reseeding above. Without a seed the draws made here stay used up,
        // so the next text continues after them.
        if (m.Seed != 0) {
            random_ = saved;
        }
    }
};

}  // namespace

// Returns 2 for wrong arguments and 0 once the folder is written. Exceptions from the file system
// are not caught here, so they end the program.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: generate_workspace <output folder> <megabytes> [seed]\n";
        return 2;
    }
    // atof gives 0 for text that is not a number, which the check below turns into an error
    // message. Fractions are accepted.
    const double megabytes = std::atof(argv[2]);
    // Read as a decimal number, with 1 when it is left out. Text that is not a number gives 0,
    // which is also a usable seed.
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    if (megabytes <= 0) {
        std::cerr << "the size must be a positive number of megabytes\n";
        return 2;
    }
    // The size is converted to bytes before the fraction is dropped, so 0.5 becomes 524288 rather
    // than 0. The temporary generator lives until Run returns.
    Generator(argv[1], static_cast<std::uint64_t>(megabytes * 1024 * 1024), seed).Run();
    return 0;
}
