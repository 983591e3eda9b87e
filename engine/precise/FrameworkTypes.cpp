/*
 * Answers two questions about the framework's classes from constant tables: whether one class is a
 * kind of another, and what type a member's value has. A class is known by its name id, which
 * ClassIndex turns into its row in kClasses; this holds only while the ids are given out in the
 * order of that table, starting at FirstFrameworkClassName. Both questions are then answered by
 * walking up the superclass rows that Supers gives. Supers and Members are derived from the tables
 * on first use and do not change afterwards.
 */
#include "FrameworkTypes.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "Words.h"
#include "text/Text.h"

namespace sweepwell::precise {
namespace {

// To add a class: its name and its superclass's, only where the place is certain (a class
// left out is Unknown to every other, so overloads and extension methods on it stay bound).
constexpr std::array kClasses = std::to_array<FrameworkClass>({
    // Desktop controls, older names
    {"control", ""},
    {"rectcontrol", "control"},
    {"textedit", "rectcontrol"},
    {"textfield", "textedit"},
    {"textarea", "textedit"},
    {"pushbutton", "rectcontrol"},
    {"label", "rectcontrol"},
    {"listbox", "rectcontrol"},
    {"canvas", "rectcontrol"},
    {"checkbox", "rectcontrol"},
    {"popupmenu", "rectcontrol"},
    {"radiobutton", "rectcontrol"},
    {"slider", "rectcontrol"},
    {"progressbar", "rectcontrol"},
    {"window", ""},
    // Desktop controls
    {"desktopcontrol", ""},
    {"desktopuicontrol", "desktopcontrol"},
    {"desktoptextcontrol", "desktopuicontrol"},
    {"desktoptextfield", "desktoptextcontrol"},
    {"desktoptextarea", "desktoptextcontrol"},
    {"desktopbutton", "desktopuicontrol"},
    {"desktoplabel", "desktopuicontrol"},
    {"desktoplistbox", "desktopuicontrol"},
    {"desktopcanvas", "desktopuicontrol"},
    {"desktopcheckbox", "desktopuicontrol"},
    {"desktoppopupmenu", "desktopuicontrol"},
    {"desktopradiobutton", "desktopuicontrol"},
    {"desktopslider", "desktopuicontrol"},
    {"desktopprogressbar", "desktopuicontrol"},
    {"desktopwindow", ""},
    // Mobile controls
    {"mobilecontrol", ""},
    {"mobileuicontrol", "mobilecontrol"},
    {"mobilebutton", "mobileuicontrol"},
    {"mobilelabel", "mobileuicontrol"},
    {"mobiletextfield", "mobileuicontrol"},
    {"mobiletextarea", "mobileuicontrol"},
    {"mobiletable", "mobileuicontrol"},
    {"mobilecanvas", "mobileuicontrol"},
    {"mobileswitch", "mobileuicontrol"},
    {"mobileslider", "mobileuicontrol"},
    {"mobileimageviewer", "mobileuicontrol"},
    {"mobileprogressbar", "mobileuicontrol"},
    {"mobilescreen", ""},
    // Web controls
    {"webcontrol", ""},
    {"webuicontrol", "webcontrol"},
    {"webbutton", "webuicontrol"},
    {"weblabel", "webuicontrol"},
    {"webtextfield", "webuicontrol"},
    {"webtextarea", "webuicontrol"},
    {"weblistbox", "webuicontrol"},
    {"webcheckbox", "webuicontrol"},
    {"webpopupmenu", "webuicontrol"},
    {"webpage", ""},
    // Sockets
    {"socketcore", ""},
    {"tcpsocket", "socketcore"},
    {"udpsocket", "socketcore"},
    {"sslsocket", "tcpsocket"},
    {"urlconnection", ""},
    // Common classes
    {"dictionary", ""},
    {"folderitem", ""},
    {"datetime", ""},
    {"date", ""},
    {"memoryblock", ""},
    {"picture", ""},
    {"graphics", ""},
    {"textinputstream", ""},
    {"textoutputstream", ""},
    {"binarystream", ""},
    {"jsonitem", ""},
    {"thread", ""},
    {"timer", ""},
    {"textencoding", ""},
    {"regex", ""},
    {"xojo.core.memoryblock", ""},
    {"xojo.core.date", ""},
    {"xojo.core.dictionary", ""},
    // Exceptions
    {"runtimeexception", ""},
    {"nilobjectexception", "runtimeexception"},
    {"outofboundsexception", "runtimeexception"},
    {"ioexception", "runtimeexception"},
    {"invalidargumentexception", "runtimeexception"},
    {"keynotfoundexception", "runtimeexception"},
    {"typemismatchexception", "runtimeexception"},
    {"unsupportedoperationexception", "runtimeexception"},
    {"unsupportedformatexception", "runtimeexception"},
    {"jsonexception", "runtimeexception"},
});

// To add a member: the class that declares it, its name and its value's type ("()" for an
// array). Subclasses inherit the entry.
constexpr std::array kMembers = std::to_array<FrameworkMember>({
    {"datetime", "now", "datetime"},
    {"datetime", "year", "integer"},
    {"datetime", "month", "integer"},
    {"datetime", "day", "integer"},
    {"datetime", "hour", "integer"},
    {"datetime", "minute", "integer"},
    {"datetime", "second", "integer"},
    {"datetime", "dayofweek", "integer"},
    {"datetime", "secondsfrom1970", "double"},
    {"datetime", "sqldate", "string"},
    {"datetime", "sqldatetime", "string"},
    {"datetime", "tostring", "string"},
    {"datetime", "addinterval", "datetime"},
    {"date", "year", "integer"},
    {"date", "month", "integer"},
    {"date", "day", "integer"},
    {"date", "totalseconds", "double"},
    {"date", "sqldate", "string"},
    {"date", "sqldatetime", "string"},
    {"folderitem", "child", "folderitem"},
    {"folderitem", "parent", "folderitem"},
    {"folderitem", "name", "string"},
    {"folderitem", "nativepath", "string"},
    {"folderitem", "exists", "boolean"},
    {"folderitem", "isfolder", "boolean"},
    {"folderitem", "count", "integer"},
    {"dictionary", "count", "integer"},
    {"dictionary", "keycount", "integer"},
    {"dictionary", "haskey", "boolean"},
    {"dictionary", "value", "variant"},
    {"dictionary", "lookup", "variant"},
    {"dictionary", "keys", "variant()"},
    {"dictionary", "values", "variant()"},
    {"dictionary", "key", "variant"},
    {"memoryblock", "size", "integer"},
    {"memoryblock", "stringvalue", "string"},
    {"picture", "graphics", "graphics"},
    {"picture", "width", "integer"},
    {"picture", "height", "integer"},
    {"graphics", "width", "integer"},
    {"graphics", "height", "integer"},
    {"textinputstream", "readline", "string"},
    {"textinputstream", "readall", "string"},
    {"textinputstream", "endoffile", "boolean"},
    {"jsonitem", "count", "integer"},
    {"jsonitem", "tostring", "string"},
    {"jsonitem", "haskey", "boolean"},
    {"desktoptextcontrol", "text", "string"},
    {"textedit", "text", "string"},
    {"desktoplabel", "text", "string"},
    {"label", "text", "string"},
    {"mobiletextfield", "text", "string"},
    {"mobiletextarea", "text", "string"},
    {"mobilelabel", "text", "string"},
    {"webtextfield", "text", "string"},
    {"weblabel", "text", "string"},
    {"desktopcheckbox", "value", "boolean"},
    {"checkbox", "value", "boolean"},
    {"desktoplistbox", "rowcount", "integer"},
    {"desktoplistbox", "selectedrowindex", "integer"},
    {"desktoplistbox", "lastrowindex", "integer"},
    {"listbox", "listcount", "integer"},
    {"listbox", "listindex", "integer"},
    {"desktopuicontrol", "width", "integer"},
    {"desktopuicontrol", "height", "integer"},
    {"desktopuicontrol", "left", "integer"},
    {"desktopuicontrol", "top", "integer"},
    {"desktopuicontrol", "enabled", "boolean"},
    {"desktopuicontrol", "visible", "boolean"},
    {"desktopcontrol", "name", "string"},
    {"mobilecontrol", "name", "string"},
    {"socketcore", "isconnected", "boolean"},
    {"socketcore", "port", "integer"},
    {"tcpsocket", "address", "string"},
    {"tcpsocket", "readall", "string"},
    {"tcpsocket", "bytesavailable", "integer"},
    {"runtimeexception", "message", "string"},
    {"runtimeexception", "errornumber", "integer"},
});

// The row of kClasses for a name id. With F as the first class id, F is row 0 (control) and F + 2
// is row 2 (textedit), while F plus the table's size is already outside. The lower bound is tested
// before the subtraction, so that the id of a name before the classes is never taken for a row.
std::optional<std::size_t> ClassIndex(NameId name) {
    const NameId first = FirstFrameworkClassName();
    if (name == kNoName || name < first || name - first >= kClasses.size()) {
        return std::nullopt;
    }
    return name - first;
}

// Per class, the index of its superclass, or nothing for Object.
const std::array<std::optional<std::size_t>, kClasses.size()>& Supers() {
    // Built once, by the first call, even if several threads arrive together; later calls get the
    // same array.
    static const auto kSupers = [] {
        std::array<std::optional<std::size_t>, kClasses.size()> supers{};
        for (std::size_t k = 0; k < kClasses.size(); ++k) {
            // The test for an empty name skips the search for a class without a superclass, whose
            // entry stays empty. A superclass name that matches no row has the same effect, so a
            // misspelling in the table would silently make the class a root. The whole table is
            // searched, so a superclass may stand before or after its subclasses. The names must
            // not form a cycle, because the walks up this array stop only at a root or at a match.
            for (std::size_t s = 0; s < kClasses.size() && !kClasses[k].Super.empty(); ++s) {
                if (kClasses[s].Name == kClasses[k].Super) {
                    supers[k] = s;
                }
            }
        }
        return supers;
    }();
    return kSupers;
}

using MemberKey = std::pair<std::size_t, std::string_view>;
// The standard library has no hash for a pair, so the name's hash and the class's row are combined
// here. The row keeps apart members of the same name, such as year in datetime and in date.
struct MemberKeyHash {
    std::size_t operator()(const MemberKey& key) const {
        return std::hash<std::string_view>()(key.second) * 31U + key.first;
    }
};

// Files each member under the class that declares it and no other; inheritance is left to the walk
// in FrameworkMemberResult. Keys and results are views of the literals in kMembers, which live as
// long as the program, so nothing is copied.
const std::unordered_map<MemberKey, std::string_view, MemberKeyHash>& Members() {
    static const auto kByClass = [] {
        std::unordered_map<MemberKey, std::string_view, MemberKeyHash> members;
        for (const FrameworkMember& member : kMembers) {
            for (std::size_t k = 0; k < kClasses.size(); ++k) {
                if (kClasses[k].Name == member.Class) {
                    // emplace keeps what is already there, so of two rows for the same class and
                    // member the first would win. A row whose class is not in kClasses never gets
                    // here and is dropped without notice.
                    members.emplace(MemberKey{k, member.Member}, member.Result);
                }
            }
        }
        return members;
    }();
    return kByClass;
}

}  // namespace

// The span views a constant array and stays valid for the whole run. The order of its elements
// matters to whoever numbers the names, since ClassIndex reads a position back from an id.
std::span<const FrameworkClass> FrameworkClasses() {
    return kClasses;
}

// Works on the text in any letter case and needs no name id. It compares with the table row by
// row, and object is not among the rows, so that name gives false.
bool IsFrameworkClassName(std::string_view name) {
    return std::any_of(kClasses.begin(), kClasses.end(),
                       [&](const FrameworkClass& type) { return EqualsNoCase(type.Name, name); });
}

// The class ids follow directly after the kWordCount words, so adding a word shifts all of them;
// an id should be derived from this value and not stored as a number.
NameId FirstFrameworkClassName() {
    return static_cast<NameId>(kWordCount);
}

// Tells whether a value of one class can stand where the target class is wanted. From sslsocket to
// socketcore the walk passes tcpsocket and gives Is; from socketcore to sslsocket it finds no
// superclass at all and gives IsNot. IsNot is therefore a firm answer, given only when both
// classes are in the table.
Relation FrameworkRelation(NameId value, NameId target) {
    // Equal ids are the same class even outside the table, but two kNoName values may be two
    // different names and prove nothing. Object has to be handled before the lookup: it has no
    // row, so as a target it would otherwise end as Unknown.
    if ((value == target && value != kNoName) || target == WordId("object")) {
        return Relation::Is;
    }
    const std::optional<std::size_t> from = ClassIndex(value);
    const std::optional<std::size_t> to = ClassIndex(target);
    if (!from || !to) {
        return Relation::Unknown;
    }
    // Starts at the superclass, since equal ids have been dealt with above.
    for (std::optional<std::size_t> k = Supers()[*from]; k; k = Supers()[*k]) {
        if (*k == *to) {
            return Relation::Is;
        }
    }
    return Relation::IsNot;
}

// Looks in the receiver's own class first and then in each superclass, so an entry nearer to the
// receiver wins. For desktoptextfield and name, the walk goes through desktoptextcontrol and
// desktopuicontrol to desktopcontrol, which gives string. The member is compared exactly, so it
// must be passed in lower case like the table's names.
std::string_view FrameworkMemberResult(NameId receiver, std::string_view member) {
    const auto& members = Members();
    for (std::optional<std::size_t> k = ClassIndex(receiver); k; k = Supers()[*k]) {
        const auto found = members.find(MemberKey{*k, member});
        if (found != members.end()) {
            return found->second;
        }
    }
    // Empty means that the type is not known, not that the member does not exist: timer is a class
    // in the table without a single member row.
    return {};
}

}  // namespace sweepwell::precise
