/*
 * Decides which member sets a name, member access, Super call or New may mean, reports them to a
 * UseSink and returns the expression's type as far as it is known. The Resolve methods go from
 * near declarations to far ones, filling the shared candidates_ at each step; TryBind weighs them
 * against the call and reports the winners. Each gathering overwrites candidates_, so candidates
 * needed later are copied first. When nothing fits, wider choices are reported, since a misread
 * argument must not make a used member look unused. BeginBody clears what Reflect remembers
 * between calls.
 */
#include "TypeResolver.h"

#include <algorithm>
#include <optional>

#include "FrameworkTypes.h"
#include "LanguageNames.h"
#include "Words.h"

namespace sweepwell::precise {
namespace {

// The parameters a call fills: an extension method's receiver is not among them.
std::span<const Parameter> CallParameters(const ProjectModel& model, const Member& method,
                                          bool asExtension) {
    // Drops the receiver just as ArityOf does, so argument k of the call meets the parameter it
    // fills: for (Extends s, n) the first argument is weighed against n.
    const std::span<const Parameter> parameters = model.ParametersOf(method);
    return asExtension && !parameters.empty() ? parameters.subspan(1) : parameters;
}

}  // namespace

// The lookup name is only searched for, and LookupClass gives up at once when it is kNoName.
// seenAt_ has one slot per signature, for GatherChain.
TypeResolver::TypeResolver(const SymbolIndex& index, const TypeRules& rules)
    : index_(index),
      graph_(index.Graph()),
      rules_(rules),
      constructor_(WordId("constructor")),
      lookup_(index.Model().Names.Find("operator_lookup")),
      seenAt_(index.SignatureCount(), 0) {}

// Setting the container makes ResolveOnProjectType start from this very container and not from all
// that share its name.
Type TypeResolver::SelfType(const NameContext& at) const {
    Type self = Type::Named(index_.Model().Containers[at.Container].Key);
    self.Container = static_cast<std::uint32_t>(at.Container);
    return self;
}

// Appends without clearing, so that several ranges can be gathered together; the caller clears
// candidates_ first.
void TypeResolver::Gather(SetRange range, bool asExtension) {
    for (SetId set = range.First; set < range.End(); ++set) {
        candidates_.push_back(Candidate{set, asExtension});
    }
}

// Gathers from near to far and keeps the first set of each signature. If a class has Run(Integer)
// and its superclass Run(Integer) and Run(String), the result is the class's Run(Integer) and the
// superclass's Run(String). Callers that pass a container start at level 1, so other containers of
// the same type name are left out.
void TypeResolver::GatherChain(std::size_t container, TypeId type, std::size_t from, NameId name) {
    candidates_.clear();
    // A new stamp forgets the signatures of the gathering before at no cost.
    if (++stamp_ == 0) {
        std::fill(seenAt_.begin(), seenAt_.end(), 0);
        stamp_ = 1;
    }
    const auto add = [&](SetRange range) {
        for (SetId set = range.First; set < range.End(); ++set) {
            // One member speaks for the set, because sets by container and by type hold a single
            // signature.
            const std::uint32_t signature = index_.SignatureOf(index_.Members(set)[0]);
            // A nearer set of the same parameter list overrides this one.
            if (seenAt_[signature] != stamp_) {
                seenAt_[signature] = stamp_;
                candidates_.push_back(Candidate{set, false});
            }
        }
    };
    if (container != kNoMember) {
        add(index_.InContainer(container, name));
    }
    if (type == kNoType) {
        return;
    }
    const auto& levels = graph_.Levels[type];
    for (std::size_t level = from; level < levels.size(); ++level) {
        for (const TypeId t : levels[level]) {
            add(index_.InType(t, name));
        }
    }
}

// Unlike GatherChain, this looks at one level at a time, so a superclass constructor is considered
// only if no nearer one takes the call. With from at 0 the search includes the class itself (New),
// with 1 it begins above it (Super).
void TypeResolver::BindConstructor(TypeId type, std::size_t from, const Call& call, UseSink& sink) {
    // The nearest class with constructors that take the call; when none takes it, the nearest
    // class's, since the arguments may be misread.
    std::vector<Candidate> nearest;
    const auto& levels = graph_.Levels[type];
    for (std::size_t level = from; level < levels.size(); ++level) {
        candidates_.clear();
        for (const TypeId t : levels[level]) {
            Gather(index_.InType(t, constructor_));
        }
        Type ignored;
        if (TryBind(call, BindReason::Constructor, sink, ignored)) {
            return;
        }
        // Keeps the first level that has any constructor; levels without one leave it empty.
        if (nearest.empty()) {
            nearest = candidates_;
        }
    }
    candidates_ = std::move(nearest);
    if (!candidates_.empty()) {
        BindAll(call, BindReason::Constructor, sink);
    }
}

bool TypeResolver::ArityFits(const Candidate& candidate, const Call& call) const {
    return ArityFits(index_.Representative(candidate.Set), candidate.AsExtension, call);
}

// Properties fit any call, and so do calls of unknown arity and mere references to a method.
bool TypeResolver::ArityFits(const Member& member, bool asExtension, const Call& call) const {
    if (member.Kind != MemberKind::Method || call.AnyArity || call.Reference) {
        return true;
    }
    const Arity arity = index_.ArityOf(member, asExtension);
    const std::size_t count = call.Arguments.size();
    // A method with an Assigns parameter is reached only by an assignment, and an assignment
    // reaches no other method. Arity counts that parameter, so the assigned value has to be among
    // the arguments: Item(i, Assigns v) needs two.
    if (arity.Assigns != call.Assigned) {
        return false;
    }
    if (count >= arity.Min && (arity.Max == Arity::kAny || count <= arity.Max)) {
        return true;
    }
    // Name(i) on a function without parameters that gives an array: an element of it.
    return arity.Max == 0 && member.Type.ArrayDepth > 0 && !call.Assigned;
}

// Writes one fit per argument, so fits must be at least as long as the argument list. After a
// false return the row may be half written and must not be read.
bool TypeResolver::Accept(const Candidate& candidate, const Call& call, std::span<Fit> fits) const {
    const Member& member = index_.Representative(candidate.Set);
    if (!ArityFits(member, candidate.AsExtension, call)) {
        return false;
    }
    if (member.Kind != MemberKind::Method || call.AnyArity || call.Reference) {
        std::fill(fits.begin(), fits.end(), Fit::Unknown);
        return true;
    }
    const std::span<const Parameter> parameters =
        CallParameters(index_.Model(), member, candidate.AsExtension);
    // With no parameters to compare, the call has either no arguments or, by the exception in
    // ArityFits, an index.
    if (parameters.empty()) {
        std::fill(fits.begin(), fits.end(), Fit::Unknown);  // an element of the array it gives
        return true;
    }
    for (std::size_t k = 0; k < call.Arguments.size(); ++k) {
        // Arguments beyond the last parameter can occur only with a ParamArray, which is then that
        // last parameter. For (a, ParamArray b) and four arguments, the indexes are 0, 1, 1, 1.
        const Parameter& parameter = parameters[std::min(k, parameters.size() - 1)];
        Fit argument = rules_.FitOf(call.Arguments[k], parameter.Type);
        if (parameter.ParamArray && argument == Fit::No) {
            // An array may stand for the values of a ParamArray, though a parameter that takes
            // the array as such fits it better.
            TypeName array = parameter.Type;
            ++array.ArrayDepth;
            argument = std::min(rules_.FitOf(call.Arguments[k], array), Fit::Converts);
        }
        if (argument == Fit::No) {
            return false;
        }
        fits[k] = argument;
    }
    return true;
}

// Parentheses after a property, or after a function without parameters, index the value, so the
// result is an element. For a method with parameters they hold its arguments and the value's type
// stands.
Type TypeResolver::ResultOf(const Candidate& candidate, const Call& call) const {
    const Member& member = index_.Representative(candidate.Set);
    const Type value = Type::Of(member.Type);
    const bool indexed = !call.Arguments.empty() && !call.Assigned && !call.Reference;
    if (member.Kind != MemberKind::Method) {
        return indexed ? value.Element() : value;
    }
    if (indexed && index_.ArityOf(member, candidate.AsExtension).Max == 0) {
        return value.Element();
    }
    return value;
}

// Reports every candidate, but returns a type only when all of them give the same one; an Integer
// and a String result together give unknown. An empty choice gives unknown as well.
Type TypeResolver::Report(std::span<const Candidate> chosen, const Call& call, BindReason reason,
                          UseSink& sink) {
    std::optional<Type> result;
    bool agree = true;
    if (call.Reference) {
        reason = BindReason::Reference;
    }
    for (const Candidate& candidate : chosen) {
        sink.Use(candidate.Set, reason, kNoType);
        const Type type = ResultOf(candidate, call);
        if (!result) {
            result = type;
        } else if (!(*result == type)) {
            agree = false;
        }
    }
    return result && agree ? *result : Type{};
}

// Returns false without reporting anything or touching result when no candidate takes the call, so
// callers can go on to the next source. candidates_ itself is left as it was.
bool TypeResolver::TryBind(const Call& call, BindReason reason, UseSink& sink, Type& result) {
    if (candidates_.empty()) {
        return false;
    }
    // As the compiler does: the overloads that fit every argument best, several only where
    // they tie; every one that fits where no overload is best for all arguments or an
    // argument's type is unknown; else, since the argument types may be misread, every
    // overload that takes as many arguments.
    // Per candidate, each argument's fit and last the receiver's (an extension method's).
    const std::size_t count = call.Arguments.size() + 1;
    // A table with one row per candidate. Three candidates and two arguments make 3 x 3 cells; row
    // 1 starts at cell 3 and its receiver is in cell 5. Rows of rejected candidates may hold old
    // values, which is why later steps go through fitting_.
    fits_.resize(candidates_.size() * count);
    best_.assign(count, Fit::No);
    chosen_.clear();
    fitting_.clear();
    for (std::size_t c = 0; c < candidates_.size(); ++c) {
        const std::span<Fit> fits = std::span<Fit>(fits_).subspan(c * count, count);
        // The receiver competes like one more argument, so among extension methods the one whose
        // first parameter suits it best is preferred.
        fits[count - 1] = candidates_[c].Receiver;
        if (Accept(candidates_[c], call, fits.first(count - 1))) {
            fitting_.push_back(static_cast<std::uint32_t>(c));
            for (std::size_t k = 0; k < count; ++k) {
                // Best is taken per column, so the values in best_ may come from different
                // candidates.
                best_[k] = std::max(best_[k], fits[k]);
            }
        }
    }
    const bool ranked =
        std::none_of(best_.begin(), best_.end(), [](Fit fit) { return fit == Fit::Unknown; });
    for (const std::uint32_t c : fitting_) {
        // A candidate whose parameters say nothing of an argument ties with any other.
        const auto fits = fits_.begin() + static_cast<std::ptrdiff_t>(c * count);
        // A candidate wins only if it matches the best in every column. If one overload is better
        // for the first argument and another for the second, neither does, and the next step takes
        // both.
        if (ranked && std::equal(best_.begin(), best_.end(), fits, [](Fit best, Fit fit) {
                return fit == best || fit == Fit::Unknown;
            })) {
            chosen_.push_back(candidates_[c]);
        }
    }
    if (chosen_.empty()) {
        for (const std::uint32_t c : fitting_) {
            chosen_.push_back(candidates_[c]);
        }
    }
    // Last resort: the argument types ruled out everyone, so only their number is compared.
    if (chosen_.empty()) {
        for (const Candidate& candidate : candidates_) {
            if (ArityFits(candidate, call)) {
                chosen_.push_back(candidate);
            }
        }
    }
    if (chosen_.empty()) {
        return false;
    }
    // Judged by the candidates, not the winners: a single winner among several still counts as an
    // overload choice.
    if (reason == BindReason::Name && candidates_.size() > 1) {
        reason = BindReason::Overload;
    }
    result = Report(chosen_, call, reason, sink);
    return true;
}

// Reports all candidates without looking at the arguments. Used once TryBind has refused them, so
// that a declared member found by name is not lost.
Type TypeResolver::BindAll(const Call& call, BindReason reason, UseSink& sink) {
    if (reason == BindReason::Name && candidates_.size() > 1) {
        reason = BindReason::Overload;
    }
    return Report(candidates_, call, reason, sink);
}

// Searches the container with its superclasses, then the control's type, then the modules. Only
// after these come types, controls and other declared names, then reflection, the language's
// functions and types, and at last the framework. The first source that answers ends the search.
Type TypeResolver::ResolveName(const NameContext& at, NameId name, std::string_view lowered,
                               const Call& call, UseSink& sink) {
    if (name != kNoName) {
        Type result;
        // The container itself stands for level 0, so the levels begin at 1.
        GatherChain(at.Container, at.ContainerType, 1, name);
        if (TryBind(call, BindReason::Name, sink, result)) {
            return result;
        }
        // Found, but taking none of the arguments: maybe a name further out is meant.
        const std::vector<Candidate> nearest = candidates_;
        const TypeId control = graph_.TypeNamed(at.ControlType);
        if (control != kNoType) {
            GatherChain(kNoMember, control, 0, name);
            if (TryBind(call, BindReason::Name, sink, result)) {
                return result;
            }
        }
        candidates_.clear();
        Gather(index_.InModules(name));
        if (TryBind(call, BindReason::Name, sink, result)) {
            return result;
        }
        // Only the innermost candidates come back here; those of the control's type or of modules
        // that did not take the call are dropped. They also go before a type of the same name.
        if (!nearest.empty()) {
            candidates_ = nearest;
            return BindAll(call, BindReason::Name, sink);
        }
        if (graph_.TypeNamed(name) != kNoType) {
            return Type::Named(name);  // a class, module or window; Name(x) casts to it
        }
        if (const NameId type = index_.ControlType(at.Container, name); type != kNoName) {
            return Type::Named(type);
        }
        if (index_.IsOtherName(name)) {
            return Type::Named(kNoName);  // a constant, enumeration or structure
        }
    }
    // Comes after the project's own declarations, so those have precedence. The members were
    // reported inside and the value's type is not known.
    if (Reflect(name, lowered, call, sink)) {
        return Type{};
    }
    // From here on nothing is reported, because the name belongs to no project declaration; only
    // the type matters to the caller.
    if (const TypeFamily family = GlobalFunctionResult(lowered); family != TypeFamily::None) {
        return Type::OfFamily(family);
    }
    if (FamilyOf(name) != TypeFamily::None) {
        return Type::Named(name);  // Integer.FromString, Color.RGB
    }
    // A name the project does not declare: the framework's. In a class under a framework
    // class it may be an inherited property holding any object, unless it is a framework
    // module or class.
    if (at.ContainerType != kNoType && graph_.LeavesProject[at.ContainerType] &&
        !IsFrameworkQualifier(lowered)) {
        return Type{};
    }
    return Type::Named(name);
}

// Chooses the search by what is known of the receiver: nothing, or any object, leads to every
// member of the name; a project type to its class chain; everything else to the framework's side.
Type TypeResolver::ResolveMember(const Type& receiver, NameId name, std::string_view lowered,
                                 const Call& call, UseSink& sink) {
    // Comes before the receiver is looked at, so reflection calls are recognised even on a
    // receiver of unknown type.
    if (Reflect(name, lowered, call, sink)) {
        return Type{};
    }
    const TypeFamily family = FamilyOf(receiver.Name);
    const bool anyObject = receiver.IsNamed() && receiver.ArrayDepth == 0 &&
                           (family == TypeFamily::Variant || family == TypeFamily::Object);
    switch (receiver.Kind) {
        case TypeKind::Unknown:
            return Fallback(name, call, sink);
        case TypeKind::Named:
            if (anyObject) {
                // A Variant or Object may hold an instance of any class.
                return Fallback(name, call, sink);
            }
            break;
        case TypeKind::Nil:
            return Type{};
    }
    // An array of a project type has none of that type's members, so arrays go on to
    // ResolveOutside.
    if (receiver.ArrayDepth == 0) {
        if (const TypeId type = graph_.TypeNamed(receiver.Name); type != kNoType) {
            return ResolveOnProjectType(receiver, type, name, lowered, call, sink);
        }
    }
    return ResolveOutside(receiver, name, lowered, call, sink);
}

// Tries the declared members first, then classes, controls and other names inside the type, then
// overrides further down together with extension methods. Members refused for their arguments come
// back only after that, and the lookup method and the framework close the list.
Type TypeResolver::ResolveOnProjectType(const Type& receiver, TypeId type, NameId name,
                                        std::string_view lowered, const Call& call, UseSink& sink) {
    if (name == kNoName) {
        return InheritedFrameworkMember(type, lowered, call);  // no declaration names it
    }
    Type result;
    const bool self = receiver.Container != Type::kAnyContainer;
    // For Self the exact container is searched and then the superclasses. For any other receiver
    // level 0 takes in all containers of the type's name.
    GatherChain(self ? receiver.Container : kNoMember, type, self ? 1 : 0, name);
    if (TryBind(call, BindReason::Name, sink, result)) {
        return result;
    }
    // Kept for later, because the searches below overwrite candidates_.
    const std::vector<Candidate> declared = candidates_;
    if (graph_.IsModule[type] && graph_.TypeNamed(name) != kNoType) {
        return Type::Named(name);  // Module.ClassInside
    }
    if (const NameId control = index_.ControlTypeIn(type, name); control != kNoName) {
        return Type::Named(control);
    }
    if (index_.DeclaresOtherName(type, name)) {
        return Type::Named(kNoName);
    }
    bool bound = false;
    // In both cases the method that runs may be declared below this type: a framework superclass
    // can call for it, or a class implements it.
    if (graph_.LeavesProject[type] || graph_.IsInterface[type]) {
        // A framework method: the overrides of subclasses that take the call.
        candidates_.clear();
        for (const TypeId below : graph_.Descendants[type]) {
            Gather(index_.InType(below, name));
        }
        bound = TryBind(call, BindReason::Dispatch, sink, result);
    }
    candidates_.clear();
    GatherExtensions(receiver, name);
    Type extension;
    if (TryBind(call, BindReason::Extension, sink, extension)) {
        // Both an override and an extension method were reported, and which one is meant is open,
        // so no type is promised.
        return bound ? Type{} : extension;
    }
    if (!bound && !declared.empty()) {
        candidates_ = declared;
        return BindAll(call, BindReason::Name, sink);
    }
    if (bound) {
        return result;
    }
    if (const TypeId lookup = LookupClass(type); lookup != kNoType) {
        // The class answers names it does not declare: any member of that name may be meant.
        const SetRange range = index_.Everywhere(name);
        for (SetId set = range.First; set < range.End(); ++set) {
            // The class with the lookup method goes along, so the sink can tell which class made
            // the name possible.
            sink.Use(set, BindReason::Lookup, lookup);
        }
        return Type{};
    }
    return InheritedFrameworkMember(type, lowered, call);
}

// Returns the nearest class in the chain that has the lookup method, or kNoType. Levels run from
// the type upwards, so the first hit is the nearest.
TypeId TypeResolver::LookupClass(TypeId type) const {
    if (lookup_ == kNoName) {
        return kNoType;
    }
    for (const auto& level : graph_.Levels[type]) {
        for (const TypeId t : level) {
            if (!index_.InType(t, lookup_).Empty()) {
                return t;
            }
        }
    }
    return kNoType;
}

// Starts a new body: types inspected in an earlier one must not affect its reflection calls. With
// answersLookup set, requests for member lists in this body report nothing.
void TypeResolver::BeginBody(bool answersLookup) {
    inspected_.clear();
    inspectedUnknown_ = false;
    answersLookup_ = answersLookup;
}

// Handles reflection in two steps. GetType and GetTypeInfo only note the type of their argument; a
// later request for methods, properties or constructors in the same body reports the members of
// all types noted so far. Returns true when the name was handled here, even if nothing was
// reported.
bool TypeResolver::Reflect(NameId name, std::string_view lowered, const Call& call, UseSink& sink) {
    const bool inspects = lowered == "gettype" || lowered == "gettypeinfo";
    Reflected what = Reflected::Constructors;
    if (lowered == "getmethods") {
        what = Reflected::Methods;
    } else if (lowered == "getproperties") {
        what = Reflected::Properties;
    } else if (lowered != "getconstructors" && !inspects) {
        return false;
    }
    if (name != kNoName && !index_.Everywhere(name).Empty()) {
        return false;  // the project's own member of that name
    }
    if (inspects) {
        // With another number of arguments it is not the inspecting call, and the caller resolves
        // it as an ordinary name.
        if (call.Arguments.size() != 1) {
            return false;
        }
        const Type& inspected = call.Arguments[0];
        const TypeId type = inspected.IsNamed() && inspected.ArrayDepth == 0
                                ? graph_.TypeNamed(inspected.Name)
                                : kNoType;
        // An array, an unknown value or a type outside the project could lead to any class, so
        // this is remembered as unknown and widens later reports to all types.
        if (type == kNoType) {
            inspectedUnknown_ = true;
        } else {
            inspected_.push_back(type);
        }
        return true;
    }
    if (answersLookup_) {
        return true;
    }
    // A request with no inspection before it is treated like an unknown one. Known types are
    // reported in addition, because each report names the type it is about.
    if (inspectedUnknown_ || inspected_.empty()) {
        ReportReflected(kNoType, what, sink);
    }
    for (const TypeId type : inspected_) {
        ReportReflected(type, what, sink);
    }
    return true;
}

// Reports the wanted members of a type and its descendants, or of all types for kNoType. Each type
// and kind of member is reported once in the resolver's life, since BeginBody does not reset
// reflected_.
void TypeResolver::ReportReflected(TypeId type, Reflected what, UseSink& sink) {
    const std::size_t types = graph_.Name.size();
    // Built on the first request only. The extra slot at the end stands for kNoType, so the table
    // is never empty after this.
    if (reflected_.empty()) {
        reflected_.assign(types + 1, 0);
        // Each type's members, grouped once.
        const ProjectModel& model = index_.Model();
        firstMemberOfType_.assign(types + 1, 0);
        for (const Member& member : model.Members) {
            // Counts go one place to the right so that the sums below turn into start positions.
            // Types with 2, 0 and 3 members give 0, 2, 0, 3 and then 0, 2, 2, 5; type t owns the
            // places from its entry up to the next.
            ++firstMemberOfType_[graph_.TypeOfContainer[member.Container] + 1];
        }
        for (std::size_t t = 0; t < types; ++t) {
            firstMemberOfType_[t + 1] += firstMemberOfType_[t];
        }
        membersByType_.resize(model.Members.size());
        // Separate write positions, since firstMemberOfType_ must keep the starts for later reads.
        std::vector<std::uint32_t> next(firstMemberOfType_.begin(), firstMemberOfType_.end() - 1);
        for (std::uint32_t m = 0; m < model.Members.size(); ++m) {
            membersByType_[next[graph_.TypeOfContainer[model.Members[m].Container]]++] = m;
        }
    }
    // The values of Reflected serve as bits, so one byte per type remembers all kinds already
    // reported.
    const auto bit = static_cast<std::uint8_t>(what);
    std::uint8_t& done = reflected_[type == kNoType ? types : type];
    if ((done & bit) != 0) {
        return;
    }
    done = static_cast<std::uint8_t>(done | bit);
    const auto report = [&](TypeId t) {
        if (graph_.IsModule[t] || graph_.IsInterface[t]) {
            return;
        }
        NameId last = kNoName;
        for (std::uint32_t k = firstMemberOfType_[t]; k < firstMemberOfType_[t + 1]; ++k) {
            const Member& member = index_.Model().Members[membersByType_[k]];
            const bool method = member.Kind == MemberKind::Method;
            const bool constructor = method && member.Key == constructor_;
            const bool wanted = what == Reflected::Constructors ? constructor
                                : what == Reflected::Methods
                                    ? method && !constructor && member.Key != WordId("destructor")
                                    : !method;
            // InType returns all overloads of the name at once, so a neighbour with the same name
            // adds nothing.
            if (!wanted || member.Key == last) {
                continue;
            }
            last = member.Key;
            const SetRange range = index_.InType(t, member.Key);
            for (SetId set = range.First; set < range.End(); ++set) {
                sink.Use(set, BindReason::Introspection, type);
            }
        }
    };
    if (type == kNoType) {
        for (TypeId t = 0; t < types; ++t) {
            report(t);
        }
        return;
    }
    report(type);
    // A variable of this type may hold an instance of any class below it, whose members reflection
    // then finds.
    for (const TypeId below : graph_.Descendants[type]) {
        report(below);
    }
}

// Takes the first outside ancestor that knows the member. They are ordered by name id, not by
// nearness.
Type TypeResolver::InheritedFrameworkMember(TypeId type, std::string_view lowered,
                                            const Call& call) const {
    for (const NameId outside : graph_.OutsideAncestors[type]) {
        if (const Type framework = FrameworkMember(outside, lowered, call); framework.IsNamed()) {
            return framework;
        }
    }
    return Type{};
}

// The table gives a type's name, with "()" at the end for an array: "string()" becomes String with
// depth 1, or String itself when the call has an index. An unknown type comes back when the table
// has no entry, which callers test with IsNamed.
Type TypeResolver::FrameworkMember(NameId receiver, std::string_view lowered,
                                   const Call& call) const {
    std::string_view result = FrameworkMemberResult(receiver, lowered);
    if (result.empty()) {
        return Type{};
    }
    std::uint8_t depth = 0;
    if (result.ends_with("()")) {
        result.remove_suffix(2);
        depth = 1;
    }
    const Type value = Type::Named(FindName(result), depth);
    // Keys(0): an element of the array the member gives.
    return !call.Arguments.empty() && depth > 0 && !call.Assigned ? value.Element() : value;
}

// Handles framework types, the language's own types and arrays. Project code can still be reached
// in two ways, by extension methods and by overrides in project classes under the framework type;
// both are tried and both reported.
Type TypeResolver::ResolveOutside(const Type& receiver, NameId name, std::string_view lowered,
                                  const Call& call, UseSink& sink) {
    Type result;
    bool bound = false;
    if (name != kNoName) {
        candidates_.clear();
        GatherExtensions(receiver, name);
        bound = TryBind(call, BindReason::Extension, sink, result);
        if (receiver.ArrayDepth == 0 && receiver.Name != kNoName) {
            const auto below = graph_.OutsideDescendants.find(receiver.Name);
            if (below != graph_.OutsideDescendants.end()) {
                candidates_.clear();
                for (const TypeId type : below->second) {
                    Gather(index_.InType(type, name));
                }
                Type dispatched;
                if (TryBind(call, BindReason::Dispatch, sink, dispatched)) {
                    // If an extension method was bound as well, the two results cannot be told
                    // apart and the type stays unknown.
                    result = bound ? Type{} : dispatched;
                    bound = true;
                }
            }
        }
    }
    if (bound) {
        return result;
    }
    if (receiver.ArrayDepth == 0) {
        if (const Type framework = FrameworkMember(receiver.Name, lowered, call);
            framework.IsNamed()) {
            return framework;
        }
    }
    // Last comes the language's own knowledge of its types. Arrays are marked as such, since their
    // members differ from those of their elements.
    return Type::OfFamily(MemberResult(FamilyOf(receiver.Name), receiver.ArrayDepth > 0, lowered));
}

// Adds to candidates_ without clearing. Parameter 0 exists for every set here, because the index
// admits only methods with an Extends parameter in front. The receiver's fit is stored for TryBind
// to rank.
void TypeResolver::GatherExtensions(const Type& receiver, NameId name) {
    const SetRange range = index_.Extensions(name);
    for (SetId set = range.First; set < range.End(); ++set) {
        const Member& method = index_.Representative(set);
        const Fit fit = rules_.FitOf(receiver, index_.Model().ParametersOf(method)[0].Type);
        if (fit != Fit::No) {
            candidates_.push_back(Candidate{set, true, fit});
        }
    }
}

// Takes every member of the name whose parameter count suits the call, without ranking by type:
// the receiver is unknown, so a better match in one class says nothing about another. For the same
// reason the result is unknown even if only one set remains.
Type TypeResolver::Fallback(NameId name, const Call& call, UseSink& sink) {
    if (name == kNoName) {
        return Type{};
    }
    candidates_.clear();
    const SetRange range = index_.Everywhere(name);
    for (SetId set = range.First; set < range.End(); ++set) {
        // Extension methods are marked so that ArityFits leaves out the receiver, matching the
        // arity by which these sets were formed.
        candidates_.push_back(
            Candidate{set, IsExtension(index_.Model(), index_.Representative(set))});
    }
    chosen_.clear();
    for (const Candidate& candidate : candidates_) {
        if (ArityFits(candidate, call)) {
            chosen_.push_back(candidate);
        }
    }
    // Taking none of the arguments means they were misread: keep every member of the name.
    Report(chosen_.empty() ? std::span<const Candidate>(candidates_) : chosen_, call,
           BindReason::UnknownReceiver, sink);
    return Type{};
}

// Looks only above the current class. If a project superclass declares the name, the call is bound
// there; if none does and the chain leaves the project, the container's own methods of that name
// are reported as overriding a framework method.
Type TypeResolver::ResolveSuper(const NameContext& at, std::size_t bodyMember, NameId name,
                                const Call& call, UseSink& sink) {
    if (name == kNoName || at.ContainerType == kNoType) {
        return Type{};
    }
    if (name == constructor_) {
        BindConstructor(at.ContainerType, 1, call, sink);
        return Type{};
    }
    GatherChain(kNoMember, at.ContainerType, 1, name);
    if (!candidates_.empty()) {
        const std::vector<Candidate> gathered = candidates_;
        // Report through a sink that turns a call of the overridden method from its override
        // into a link between the two.
        class SuperSink final : public UseSink {
        public:
            SuperSink(UseSink& inner, const SymbolIndex& index, std::size_t bodyMember)
                : inner_(inner), index_(index), bodyMember_(bodyMember) {}
            void Use(SetId set, BindReason reason, TypeId about) override {
                // The signature alone is not enough, since unrelated members can share one, so the
                // name must match too. Super.Open(1) inside Open(Integer) becomes a link;
                // Super.Close inside Open stays an ordinary use.
                if (bodyMember_ != kNoMember &&
                    index_.SignatureOf(bodyMember_) == index_.SignatureOf(index_.Members(set)[0]) &&
                    index_.Model().Members[bodyMember_].Key == index_.Representative(set).Key) {
                    inner_.SuperCall(set);
                } else {
                    inner_.Use(set, reason, about);
                }
            }
            void At(std::uint32_t line) override { inner_.At(line); }
            void SuperCall(SetId overridden) override { inner_.SuperCall(overridden); }
            void FrameworkOverride(std::size_t member) override {
                inner_.FrameworkOverride(member);
            }
            void Create(TypeId type) override { inner_.Create(type); }

        private:
            UseSink& inner_;
            const SymbolIndex& index_;
            std::size_t bodyMember_;
        };
        SuperSink superSink(sink, index_, bodyMember);
        Type result;
        if (TryBind(call, BindReason::Name, superSink, result)) {
            return result;
        }
        candidates_ = gathered;
        return BindAll(call, BindReason::Name, superSink);
    }
    if (graph_.LeavesProject[at.ContainerType]) {
        // The framework superclass has the method: the container's own methods of that name
        // that take the same arguments override it.
        const SetRange own = index_.InContainer(at.Container, name);
        for (SetId set = own.First; set < own.End(); ++set) {
            // Accept needs one slot per argument; the fits themselves are not used here.
            fits_.resize(call.Arguments.size());
            if (Accept(Candidate{set, false}, call, fits_)) {
                for (const std::uint32_t member : index_.Members(set)) {
                    sink.FrameworkOverride(member);
                }
            }
        }
    }
    return Type{};
}

// There is no call to weigh, so every computed property of the name that is not hidden by a nearer
// member counts as set by the layout. Other members are passed over.
void TypeResolver::ResolveLayoutSetting(TypeId type, NameId name, UseSink& sink) {
    GatherChain(kNoMember, type, 0, name);
    for (const Candidate& candidate : candidates_) {
        if (index_.Representative(candidate.Set).Kind == MemberKind::ComputedProperty) {
            sink.Use(candidate.Set, BindReason::LayoutSetter, kNoType);
        }
    }
}

// Outside types and arrays have no project constructor to bind and are returned unchanged.
Type TypeResolver::ResolveNew(const Type& created, const Call& call, UseSink& sink) {
    const TypeId type = created.ArrayDepth == 0 ? graph_.TypeNamed(created.Name) : kNoType;
    if (type == kNoType) {
        return created;
    }
    // Reported before the constructor and independently of it, so a class without any constructor
    // still counts as created.
    sink.Create(type);
    BindConstructor(type, 0, call, sink);
    // Made anew from the name, so no tie to a particular container is carried over to the new
    // object.
    return Type::Named(created.Name);
}

}  // namespace sweepwell::precise
