#include "FrameworkTypes.h"

#include <unordered_map>

namespace sweepwell::precise {
namespace {

// Class to superclass; an empty superclass is Object. Only classes whose place is certain.
const std::unordered_map<std::string_view, std::string_view>& KnownClasses() {
    static const std::unordered_map<std::string_view, std::string_view> kClasses = {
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
        {"desktopwindow", ""},
        {"webcontrol", ""},
        {"webuicontrol", "webcontrol"},
        {"webbutton", "webuicontrol"},
        {"weblabel", "webuicontrol"},
        {"webtextfield", "webuicontrol"},
        {"weblistbox", "webuicontrol"},
        {"socketcore", ""},
        {"tcpsocket", "socketcore"},
        {"udpsocket", "socketcore"},
        {"dictionary", ""},
        {"folderitem", ""},
        {"datetime", ""},
        {"date", ""},
        {"memoryblock", ""},
        {"picture", ""},
        {"graphics", ""},
        {"runtimeexception", ""},
        {"nilobjectexception", "runtimeexception"},
        {"outofboundsexception", "runtimeexception"},
        {"ioexception", "runtimeexception"},
        {"invalidargumentexception", "runtimeexception"},
        {"keynotfoundexception", "runtimeexception"},
        {"typemismatchexception", "runtimeexception"},
        {"unsupportedoperationexception", "runtimeexception"},
    };
    return kClasses;
}

}  // namespace

Relation FrameworkRelation(std::string_view value, std::string_view target) {
    if (value == target || target == "object") {
        return Relation::Is;
    }
    const auto& classes = KnownClasses();
    if (!classes.contains(value) || !classes.contains(target)) {
        return Relation::Unknown;
    }
    for (auto found = classes.find(value); found != classes.end() && !found->second.empty();
         found = classes.find(found->second)) {
        if (found->second == target) {
            return Relation::Is;
        }
    }
    return Relation::IsNot;
}

}  // namespace sweepwell::precise
