/*
 * Reads code bodies statement by statement, declares their locals in a block scope and hands the
 * expressions to a reader that calls back with each set, type or member reached. Those callbacks
 * fill one References per walker and, where there is a listener, tell it of the event. Each body
 * first needs its file's names translated to project name ids, then its context set, before a
 * statement is read. Bodies are walked either on the calling thread or in batches on workers,
 * whose progress is replayed in order on the calling thread and whose findings are merged at the
 * end.
 */
#include "StatementWalker.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "CodeTokens.h"
#include "Declarations.h"
#include "ExpressionReader.h"
#include "LocalScope.h"
#include "TypeResolver.h"
#include "TypeRules.h"
#include "XojoLexer.h"
#include "run/OrderedWork.h"

namespace sweepwell::precise {
namespace {

// Where the walker counts the work it has done.
class WorkCount {
public:
    virtual ~WorkCount() = default;
    // False when the run must stop.
    [[nodiscard]] virtual bool Advance(std::uint64_t units) = 0;
};

// The run's own progress, on the run's thread.
class ProgressCount final : public WorkCount {
public:
    explicit ProgressCount(ProgressSteps& progress) : progress_(progress) {}
    [[nodiscard]] bool Advance(std::uint64_t units) override { return progress_.Advance(units); }

private:
    ProgressSteps& progress_;
};

// On a worker: where the run's progress would report, so that the run's thread can report just
// so after the batch, as if it had walked the batch itself. Progress reports where the work done
// so far passes a multiple of its step.
class StepRecord final : public WorkCount {
public:
    // done is the work of all bodies before the batch, so that the multiples of step fall where
    // they would in one walk from the start.
    StepRecord(std::uint64_t step, std::uint64_t done) : step_(step), done_(done) {}
    [[nodiscard]] bool Advance(std::uint64_t units) override {
        // With step 100 and 250 done, 80 more units give 330 and one report, as 330 / 100 exceeds
        // 250 / 100 in whole steps; 40 more give 290 and none. Passing several multiples at once
        // is still one report.
        const std::uint64_t before = done_;
        done_ += units;
        if (done_ / step_ > before / step_) {
            Reports.push_back(done_);
        }
        // A worker can't ask the observer, so it walks its batch to the end; the run's thread
        // learns of a stop when it replays the reports.
        return true;
    }

    std::vector<std::uint64_t> Reports;  // the work done at each report

private:
    std::uint64_t step_;
    std::uint64_t done_;
};

// Holds the state of one walk, with no lock of its own, so one thread at a time may use it. It can
// walk further ranges afterwards: its findings add up, while the scope and context are set anew
// for each body.
class StatementWalker final : public UseSink {
public:
    StatementWalker(const SymbolIndex& index, UseListener* listener)
        : index_(index),
          model_(index.Model()),
          rules_(index),
          resolver_(index, rules_),
          reader_(resolver_, scope_, *this),
          listener_(listener),
          references_(index) {}

    // Walks the bodies [first, last), and then the layouts when asked; false when the count
    // says to stop.
    bool Walk(std::size_t first, std::size_t last, bool layouts, WorkCount& count) {
        for (std::size_t body = first; body < last; ++body) {
            const std::size_t file = FileOf(body);
            UseNamesOf(file);
            // A file's bodies follow one another; the walk of its first one records its names.
            if (body == 0 || FileOf(body - 1) != file) {
                // A batch that begins in the middle of a file skips this, because the batch with
                // the file's first body does it. So one walker alone fills a file's entry.
                RecordMentions(file);
            }
            if (!WalkBody(model_.Bodies[body], count)) {
                return false;
            }
        }
        for (std::size_t c = 0; layouts && c < model_.Containers.size(); ++c) {
            PlaceLayoutInstances(c);
            if (!model_.Containers[c].Controls.empty() && !count.Advance(1)) {
                return false;
            }
        }
        return true;
    }

    // Not const, so that the caller can move the findings out, in whole or in part.
    [[nodiscard]] References& Found() { return references_; }

    // --- UseSink ---------------------------------------------------------------------------

    void At(std::uint32_t line) override { line_ = line; }

    void Use(SetId set, BindReason reason, TypeId about) override {
        // A use outside any member's body, such as one from a layout, counts as an entry point. No
        // single member can then be taken for the set's only source.
        std::int64_t& source = references_.SetSources[set];
        source = References::SourceOf(source, bodyMember_ == kNoMember
                                                  ? References::kManySources
                                                  : static_cast<std::int64_t>(bodyMember_));
        if (reason == BindReason::Reference) {
            references_.AddressTaken[set] = true;
        }
        if (reason == BindReason::UnknownReceiver || reason == BindReason::Lookup ||
            reason == BindReason::Introspection) {
            references_.Guessed[set] = true;
        }
        Tell(UseEvent::Kind::Use, set, reason, about);
    }

    // Each call adds a pair, so a body that calls the same overridden set twice appears twice.
    void SuperCall(SetId overridden) override {
        references_.SuperCalls.emplace_back(bodyMember_, overridden);
        Tell(UseEvent::Kind::SuperCall, overridden, BindReason::Name);
    }

    void FrameworkOverride(std::size_t member) override {
        references_.OverridesFramework[member] = true;
        Tell(UseEvent::Kind::FrameworkOverride, static_cast<std::uint32_t>(member),
             BindReason::Name);
    }

    void Create(TypeId type) override {
        references_.Created[type] = true;
        Tell(UseEvent::Kind::Create, type, BindReason::Constructor);
    }

private:
    // The body, container and line come from the walker's current state, not from the caller, so
    // these fields must be up to date before anything is resolved that may report a use.
    void Tell(UseEvent::Kind what, std::uint32_t target, BindReason reason,
              TypeId about = kNoType) {
        if (listener_ != nullptr) {
            listener_->Heard(UseEvent{what, target, reason, body_, at_.Container, line_, about});
        }
    }

    // An instance of a project class placed in a layout is created by the framework, through
    // a constructor that takes no arguments.
    void PlaceLayoutInstances(std::size_t container) {
        // A null body marks the events as a layout's, and kNoMember makes the uses count as an
        // entry point's. Without the reset they would be put down to the last body walked.
        body_ = nullptr;
        bodyMember_ = kNoMember;
        at_.Container = container;
        for (const Control& control : model_.Containers[container].Controls) {
            const TypeId type = index_.Graph().TypeNamed(control.Type);
            // Types that the project does not declare are passed over together with their
            // settings.
            if (type != kNoType) {
                line_ = control.Line;
                resolver_.ResolveNew(Type::Named(control.Type), Call{}, *this);
                for (const NameId setting : control.Settings) {
                    resolver_.ResolveLayoutSetting(type, setting, *this);
                }
            }
        }
    }

    bool WalkBody(const CodeBody& body, WorkCount& progress) {
        // The order matters: SelfType reads at_, and the scope must lose the previous body's
        // locals before the header declares this one's parameters.
        body_ = &body;
        bodyMember_ = body.Member;
        at_.Container = body.Container;
        at_.ContainerType = index_.Graph().TypeOfContainer[body.Container];
        at_.ControlType = body.Kind == BodyKind::ControlEvent
                              ? index_.ControlType(body.Container, body.Control)
                              : kNoName;
        Type me = resolver_.SelfType(at_);
        // In a control's event Me is the control, elsewhere the same as Self. A control whose type
        // has no name leaves Me unknown rather than falling back to Self.
        if (body.Kind == BodyKind::ControlEvent) {
            me = at_.ControlType == kNoName ? Type{} : Type::Named(at_.ControlType);
        }
        scope_.Clear();
        // The kNoMember test has to come first, since that value is no index into Members.
        resolver_.BeginBody(body.Member != kNoMember && model_.Members[body.Member].Key ==
                                                            resolver_.FindName("operator_lookup"));
        CodeTokenReader reader(model_.CodeOf(body), body);
        bool header = true;
        bool byName = false;
        std::uint64_t position = 0;
        // One pass per statement, or per piece of a statement too long to keep whole. Only the
        // first pass may be a header, and byName carries over from a piece that goes on to the
        // next, so the first piece is still read in full and normal reading resumes after the
        // last.
        while (reader.NextStatement(statement_.Tokens, codeNames_)) {
            const bool goesOn = reader.StatementGoesOn();
            Prepare();
            reader_.Begin(statement_, at_, bodyMember_, me);
            if (byName) {
                // The rest of a statement too long to keep whole.
                reader_.ByName(0, statement_.Tokens.size());
            } else if (!header || !ReadHeader()) {
                ReadStatement(0, statement_.Tokens.size());
            }
            header = false;
            byName = goesOn;
            if (!progress.Advance(reader.Position() - position)) {
                return false;
            }
            position = reader.Position();
        }
        // Counts whatever follows the last statement, so that a body adds up to exactly its
        // CodeSize: with 120 bytes and statements ending at 40 and 90, the steps are 40, 50 and
        // 30.
        return progress.Advance(body.CodeSize - position);
    }

    [[nodiscard]] std::size_t FileOf(std::size_t body) const {
        return model_.Containers[model_.Bodies[body].Container].File;
    }

    void RecordMentions(std::size_t file) {
        std::vector<NameId>& mentions = references_.CodeMentions[file];
        mentions.clear();
        for (const NameId name : fileNames_) {
            if (name != kNoName) {
                mentions.push_back(name);
            }
        }
        // Sorted by name id, since fileNames_ follows the file's own numbering.
        std::sort(mentions.begin(), mentions.end());
    }

    // The name ids of the file's code names, when the body is of another file than the last.
    void UseNamesOf(std::size_t file) {
        // Translating once per file spares a lookup in the project's name table for every token.
        // The table holds for one file at a time, so a walker that is given a batch from another
        // file fills it again.
        if (file == namesFile_) {
            return;
        }
        namesFile_ = file;
        const NameList& names = model_.Code[file].Names;
        fileNames_.resize(names.Size());
        for (NameId id = 0; id < names.Size(); ++id) {
            fileNames_[id] = model_.Names.Find(names.NameOf(id));
        }
    }

    // Finds each identifier's name id and keyword; its text is lower case already.
    void Prepare() {
        // Ids and Keywords run parallel to Tokens and are reset for each statement. For tokens
        // other than identifiers they stay at kNoName and None, and their entry in codeNames_ is
        // not looked at.
        const std::size_t count = statement_.Tokens.size();
        statement_.Ids.assign(count, kNoName);
        statement_.Keywords.assign(count, Keyword::None);
        for (std::size_t k = 0; k < count; ++k) {
            if (statement_.Tokens[k].Kind != TokenKind::Identifier) {
                continue;
            }
            const NameId id = fileNames_[codeNames_[k]];
            statement_.Ids[k] = id;
            // A minor reserved word the project declares as a name (a class Lib) is that name.
            const Keyword keyword = KeywordOf(id);
            // Only the Other group gives way to a declared name; words with a keyword of their
            // own, such as If or Var, stay keywords whatever the project declares.
            statement_.Keywords[k] =
                keyword == Keyword::Other && index_.NamesSomething(id) ? Keyword::None : keyword;
        }
    }

    // Parameters become typed locals; false when the statement is no header but code.
    bool ReadHeader() {
        // Accessors take no parameters from their header. A setter gets the local value, typed as
        // its property, even when the body has no header; the result then tells the caller whether
        // the first statement must still be read as code.
        if (body_->Kind == BodyKind::Getter || body_->Kind == BodyKind::Setter) {
            if (body_->Kind == BodyKind::Setter && bodyMember_ != kNoMember) {
                scope_.Declare("value", Type::Of(model_.Members[bodyMember_].Type));
            }
            return body_->StartsWithHeader;
        }
        if (!body_->StartsWithHeader) {
            return false;
        }
        const NameList& names = model_.CodeOf(*body_).Names;
        for (const HeaderParameter& parameter : model_.HeaderParametersOf(*body_)) {
            Type type;
            if (parameter.Type != kNoName) {
                // The parameter's type is a number in the file's own names, so it goes through
                // fileNames_ to become a project name id.
                type = Type::Named(fileNames_[parameter.Type], parameter.ArrayDepth);
            }
            // A ParamArray arrives as an array: with type String and depth 0 the local gets depth
            // 1. A parameter without a type stays unknown.
            if (parameter.ParamArray && type.IsNamed()) {
                ++type.ArrayDepth;
            }
            scope_.Declare(names.NameOf(parameter.Name), type);
        }
        return true;
    }

    // --- Statements --------------------------------------------------------------------------

    void ReadStatement(std::size_t begin, std::size_t end) {
        if (begin >= end) {
            return;
        }
        // If a Then If b Then ..., Else Else ...: nested past the reader's limit, by name.
        if (statementNesting_ >= kMaxNesting) {
            reader_.ByName(begin, end);
            return;
        }
        ++statementNesting_;
        ReadStatementAt(begin, end);
        --statementNesting_;
    }

    void ReadStatementAt(std::size_t begin, std::size_t end) {
        switch (reader_.KeywordAt(begin)) {
            case Keyword::Var:
                ReadDeclarations(begin + 1, end);
                break;
            case Keyword::Const:
                ReadConstant(begin + 1, end);
                break;
            case Keyword::Declare:
                // Declare Sub|Function Name Lib ...: the name is a local, the rest no code.
                if (begin + 2 < end && statement_.Tokens[begin + 2].Kind == TokenKind::Identifier) {
                    scope_.Declare(statement_.Tokens[begin + 2].Text, Type{});
                }
                break;
            case Keyword::If:
                ReadIf(begin, end);
                break;
            case Keyword::ElseIf:
                // Each branch replaces the block of the one before, so locals of one branch are
                // out of scope in the next and the single End closes whichever came last. If,
                // Else, End thus opens two blocks and closes two.
                scope_.CloseBlock();
                scope_.OpenBlock();
                reader_.ExpressionList(begin + 1, end);
                break;
            case Keyword::Else:
                scope_.CloseBlock();
                scope_.OpenBlock();
                ReadStatement(begin + 1, end);
                break;
            case Keyword::Select:
            case Keyword::While:
            case Keyword::Do:
                // A Select opens a block of its own although no code precedes its first Case; that
                // Case closes it, which keeps the count even with the one End.
                scope_.OpenBlock();
                reader_.ExpressionList(begin + 1, end);
                break;
            case Keyword::Case:
                scope_.CloseBlock();
                scope_.OpenBlock();
                reader_.ExpressionList(begin + 1, end);
                break;
            case Keyword::For:
                // Opened before the header is read, so a variable declared with As belongs to the
                // loop and goes away at Next.
                scope_.OpenBlock();
                ReadFor(begin, end);
                break;
            case Keyword::Next:
            case Keyword::Wend:
            case Keyword::End:
                scope_.CloseBlock();
                break;
            case Keyword::Loop:
                // The block closes first, so a condition after Loop is read without the locals
                // declared inside the loop.
                scope_.CloseBlock();
                reader_.ExpressionList(begin + 1, end);
                break;
            case Keyword::Try:
                scope_.OpenBlock();
                break;
            case Keyword::Catch:
                scope_.CloseBlock();
                // As with For, the block is opened before the name is declared, so the exception's
                // local lives in this handler only.
                scope_.OpenBlock();
                ReadCatch(begin, end);
                break;
            case Keyword::Finally:
                scope_.CloseBlock();
                scope_.OpenBlock();
                break;
            case Keyword::Call:
                reader_.ExpressionStatement(begin + 1, end);
                break;
            case Keyword::RaiseEvent:
                // RaiseEvent Name(arguments): the event is no member, its arguments are code.
                reader_.ExpressionList(begin + 2, end);
                break;
            case Keyword::AddHandler:
                ReadAddHandler(begin + 1, end);
                break;
            case Keyword::Other:
                // Soft stands in front of another statement, as in Soft Declare, so the rest is
                // read as a statement of its own.
                if (IsWord(statement_.Tokens[begin], "soft")) {
                    ReadStatement(begin + 1, end);
                } else {
                    reader_.ExpressionList(begin + 1, end);
                }
                break;
            case Keyword::None:
            case Keyword::Self:
            case Keyword::Me:
            case Keyword::Super:
            case Keyword::Global:
                reader_.ExpressionStatement(begin, end);
                break;
            default:
                // Return, Raise, CType(...).Name, ...: a word that starts no expression is
                // passed over.
                reader_.ExpressionList(begin, end);
                break;
        }
    }

    // If condition Then [statement [Else statement]]: a block only when Then ends the line.
    void ReadIf(std::size_t begin, std::size_t end) {
        // FindKeyword gives end when the word is absent, which the checks below rely on. In If a
        // Then b Else c the tokens are numbered 0 to 5: Then is at 2 and Else at 4, so the
        // statements read are [3, 4) and [5, 6).
        const std::size_t then = reader_.FindKeyword(begin + 1, end, Keyword::Then);
        reader_.ExpressionList(begin + 1, then);
        if (then >= end) {
            return;
        }
        if (then + 1 == end) {
            // Only this form is followed by an End If. A block opened for the one-line form would
            // stay open and shift every later close in the body.
            scope_.OpenBlock();
            return;
        }
        const std::size_t otherwise = reader_.FindKeyword(then + 1, end, Keyword::Else);
        ReadStatement(then + 1, otherwise);
        if (otherwise < end) {
            ReadStatement(otherwise + 1, end);
        }
    }

    // Var a, b() As T = value, c As New T(...): declares each name with its type and reads the
    // bounds and initial values as code.
    void ReadDeclarations(std::size_t begin, std::size_t end) {
        // Names wait in pending_ until an As gives their type. In Var a, b(4) As T, c As U, the
        // first As declares a as T and b as T with its dimensions added, and the second declares c
        // alone.
        pending_.clear();
        std::size_t k = begin;
        while (k < end) {
            if (!reader_.IsName(k)) {
                ++k;
                continue;
            }
            const std::size_t name = k++;
            std::uint8_t depth = 0;
            if (k < end && IsSymbol(statement_.Tokens[k], '(')) {
                const std::size_t close = reader_.Close(k, end);
                reader_.ExpressionList(k + 1, close);
                depth = Dimensions(statement_.Tokens, k, close + 1);
                k = close < end ? close + 1 : end;
            }
            pending_.emplace_back(name, depth);
            if (k < end && reader_.KeywordAt(k) == Keyword::As) {
                ++k;
                const Type type = reader_.KeywordAt(k) == Keyword::New
                                      ? reader_.NewAt(k, end)
                                      : reader_.TypeAt(k, end, true);
                DeclarePending(type);
            }
            if (k < end && IsSymbol(statement_.Tokens[k], '=')) {
                const std::size_t value = k + 1;
                // The value ends at the comma before the next name, not at one between a call's
                // arguments.
                k = NextTopLevelComma(value, end);
                reader_.ExpressionList(value, k);
            }
            if (k < end && IsSymbol(statement_.Tokens[k], ',')) {
                ++k;
            }
        }
        // Names left without an As still become locals, of unknown type.
        DeclarePending(Type{});
    }

    void DeclarePending(const Type& type) {
        for (const auto& [name, depth] : pending_) {
            Type local = type;
            // Dimensions can be added only to a named type. An array of anything else becomes
            // unknown, so that it is not taken for a single element.
            if (local.IsNamed()) {
                local.ArrayDepth = static_cast<std::uint8_t>(local.ArrayDepth + depth);
            } else if (depth > 0) {
                local = Type{};
            }
            scope_.Declare(statement_.Tokens[name].Text, local);
        }
        // Without this the next As in the same statement would declare these names again with its
        // own type.
        pending_.clear();
    }

    std::size_t NextTopLevelComma(std::size_t begin, std::size_t end) const {
        int depth = 0;
        for (std::size_t k = begin; k < end; ++k) {
            const Token& token = statement_.Tokens[k];
            if (IsSymbol(token, '(')) {
                ++depth;
            } else if (IsSymbol(token, ')')) {
                --depth;
            } else if (depth <= 0 && IsSymbol(token, ',')) {
                return k;
            }
        }
        return end;
    }

    // Const name [As Type] = value
    void ReadConstant(std::size_t begin, std::size_t end) {
        if (begin >= end || !reader_.IsName(begin)) {
            reader_.ExpressionList(begin, end);
            return;
        }
        std::size_t k = begin + 1;
        Type type;
        if (k < end && reader_.KeywordAt(k) == Keyword::As) {
            ++k;
            type = reader_.TypeAt(k, end, true);
        }
        if (k < end && IsSymbol(statement_.Tokens[k], '=')) {
            ++k;
            const Type value = reader_.Expression(k, end);
            // A written type wins over the value's; the value's type is used only where no type is
            // known.
            if (type.IsUnknown()) {
                type = value;
            }
        }
        reader_.ExpressionList(k, end);
        // Declared last, so that the value is read before its own name is in scope.
        scope_.Declare(statement_.Tokens[begin].Text, type);
    }

    // For [Each] name [As Type] (= a To b [Step c] | In values): with As the name is a new
    // local of the loop; without, an existing name the loop assigns.
    void ReadFor(std::size_t begin, std::size_t end) {
        std::size_t k = begin + 1;
        if (k < end && reader_.KeywordAt(k) == Keyword::Each) {
            ++k;
        }
        if (k >= end || !reader_.IsName(k)) {
            reader_.ExpressionList(k, end);
            return;
        }
        const std::size_t name = k;
        if (k + 1 < end && reader_.KeywordAt(k + 1) == Keyword::As) {
            k += 2;
            const Type type = reader_.TypeAt(k, end, true);
            // The range or collection is read before the loop's variable is declared, so a name in
            // it means what it meant outside the loop.
            reader_.ExpressionList(k, end);
            scope_.Declare(statement_.Tokens[name].Text, type);
            return;
        }
        // For i = a To b: i is reported as assigned, not read, and the rest from the = on is read
        // as code.
        reader_.AssignedName(name);
        reader_.ExpressionList(name + 1, end);
    }

    // Catch [name [As Type]] [When condition]; also the old Exception name As Type.
    void ReadCatch(std::size_t begin, std::size_t end) {
        std::size_t k = begin + 1;
        if (k < end && reader_.IsName(k)) {
            const std::size_t name = k++;
            // A Catch with a name but no As catches any exception, so the local gets the base
            // class. The text is lower case because names are looked up that way.
            Type type = Type::Named(model_.Names.Find("runtimeexception"));
            if (k < end && reader_.KeywordAt(k) == Keyword::As) {
                ++k;
                type = reader_.TypeAt(k, end, false);
            }
            // Declared before the rest is read, because a When condition may use the name.
            scope_.Declare(statement_.Tokens[name].Text, type);
        }
        reader_.ExpressionList(k, end);
    }

    // AddHandler obj.Event, AddressOf Method: the event is no member.
    void ReadAddHandler(std::size_t begin, std::size_t end) {
        const std::size_t comma = NextTopLevelComma(begin, end);
        // The top-level comma parts the event from the handler, so commas in arguments such as
        // obj(1, 2).Event do not. Without a comma the whole range is the event's chain.
        reader_.ChainReceiver(begin, comma);
        if (comma < end) {
            reader_.ExpressionList(comma + 1, end);
        }
    }

    const SymbolIndex& index_;
    const ProjectModel& model_;
    // Members are initialized in the order declared here: the resolver is built from the rules,
    // and the reader from the resolver and the scope, so each must stay below what it uses.
    TypeRules rules_;
    TypeResolver resolver_;
    LocalScope scope_;
    ExpressionReader reader_;
    UseListener* listener_;
    References references_;

    const CodeBody* body_ = nullptr;
    std::size_t bodyMember_ = kNoMember;
    NameContext at_;
    std::uint32_t line_ = 0;
    int statementNesting_ = 0;  // of the statement being read, in one line

    StatementTokens statement_;
    std::vector<NameId> codeNames_;  // per token of the statement: its number in the file's code
    // Equal to no file's index, so the first body fills fileNames_.
    std::size_t namesFile_ = static_cast<std::size_t>(-1);
    std::vector<NameId> fileNames_;  // per code name of that file: its name id, or kNoName
    std::vector<std::pair<std::size_t, std::uint8_t>> pending_;  // (name token, dimensions)
};

}  // namespace

// Must match what Walk counts: each body's CodeSize and one unit per container with controls. A
// change to one side alone would leave the progress short of its total or past it.
std::uint64_t ResolutionWork(const ProjectModel& model) {
    std::uint64_t work = 0;
    for (const CodeBody& body : model.Bodies) {
        work += body.CodeSize;
    }
    for (const Container& container : model.Containers) {
        work += container.Controls.empty() ? 0 : 1;
    }
    return work;
}

namespace {

// One batch of bodies as a worker walked it.
struct Batch {
    std::vector<std::uint64_t> Reports;  // see StepRecord
    std::vector<std::pair<std::size_t, SetId>> SuperCalls;
};

std::optional<References> ResolveInBatches(const SymbolIndex& index, ProgressSteps& progress,
                                           std::size_t workers, std::uint64_t batchBytes) {
    const ProjectModel& model = index.Model();
    // Batches of consecutive bodies; the last one also places the layouts' instances.
    std::vector<std::size_t> firstBody{0};
    // The work in all earlier batches, by batch. With batchBytes 100 and bodies of 60, 50 and 30
    // bytes, firstBody becomes 0, 1, 3 and doneBefore 0, 60.
    std::vector<std::uint64_t> doneBefore{0};
    std::uint64_t done = 0;
    std::uint64_t inBatch = 0;
    for (std::size_t b = 0; b < model.Bodies.size(); ++b) {
        const std::uint64_t size = model.Bodies[b].CodeSize;
        // The first condition lets a body larger than batchBytes form a batch alone instead of
        // leaving an empty one before it.
        if (inBatch > 0 && inBatch + size > batchBytes) {
            firstBody.push_back(b);
            doneBefore.push_back(done);
            inBatch = 0;
        }
        inBatch += size;
        done += size;
    }
    // Closes the last range. A project without bodies still has one batch, [0, 0), which places
    // the layouts.
    firstBody.push_back(model.Bodies.size());

    // The workers' function uses these by reference, so they are declared before walking and
    // outlive it, also on the early return below.
    std::mutex mutex;
    std::vector<std::unique_ptr<StatementWalker>> walkers;  // every one made
    std::vector<StatementWalker*> idle;
    const std::size_t batches = doneBefore.size();
    OrderedWork<Batch> walking(batches, workers, workers * 4, [&](std::size_t b) {
        StatementWalker* walker = nullptr;
        {
            const std::lock_guard lock(mutex);
            // A new walker is made only when none is idle, so there are no more of them than
            // batches walked at once. They are held by pointer, so their addresses stay valid
            // while the vector grows.
            if (idle.empty()) {
                walkers.push_back(std::make_unique<StatementWalker>(index, nullptr));
                idle.push_back(walkers.back().get());
            }
            walker = idle.back();
            idle.pop_back();
        }
        StepRecord record(progress.Step(), doneBefore[b]);
        static_cast<void>(walker->Walk(firstBody[b], firstBody[b + 1], b + 1 == batches, record));
        Batch batch{std::move(record.Reports), std::move(walker->Found().SuperCalls)};
        // A moved-from vector has no promised content; clearing it makes sure the walker's next
        // batch starts with no super calls. The other findings stay in the walker until the merge.
        walker->Found().SuperCalls.clear();
        {
            const std::lock_guard lock(mutex);
            // Handed back before the batch is returned, so once the last batch is taken no worker
            // uses a walker and the merge below needs no lock.
            idle.push_back(walker);
        }
        return batch;
    });

    std::uint64_t reported = 0;
    std::vector<std::pair<std::size_t, SetId>> superCalls;
    for (std::size_t b = 0; b < batches; ++b) {
        Batch batch = walking.Take();
        for (const std::uint64_t at : batch.Reports) {
            // Reports are totals while Advance takes differences: 120, 210 and 330 become steps of
            // 120, 90 and 120. Work after a batch's last report is carried into the next
            // difference.
            if (!progress.Advance(at - reported)) {
                return std::nullopt;
            }
            reported = at;
        }
        superCalls.insert(superCalls.end(), batch.SuperCalls.begin(), batch.SuperCalls.end());
    }
    // What is left passes no further multiple of the step, or a batch would have recorded it; this
    // only brings the count to its total.
    static_cast<void>(progress.Advance(ResolutionWork(model) - reported));

    // The walkers' super calls went out with their batches, to be kept in walk order.
    References references(index);
    references.SuperCalls = std::move(superCalls);
    // Which walker took which batch differs from run to run, so the merged facts must not depend
    // on the order of the walkers.
    for (const std::unique_ptr<StatementWalker>& walker : walkers) {
        references.Merge(std::move(walker->Found()));
    }
    return references;
}

}  // namespace

std::optional<References> ResolveReferences(const SymbolIndex& index, ProgressSteps& progress,
                                            const WalkSharing& sharing, UseListener* listener) {
    const std::size_t workers = WorkerCount(sharing.Workers);
    // A listener is called straight from the walk, without a lock, so its presence keeps
    // everything on this thread and its events in walk order.
    if (listener == nullptr && workers > 1) {
        return ResolveInBatches(index, progress, workers, sharing.BatchBytes);
    }
    StatementWalker walker(index, listener);
    ProgressCount count(progress);
    if (!walker.Walk(0, index.Model().Bodies.size(), true, count)) {
        return std::nullopt;
    }
    // Found gives a reference, so without the move the whole set of findings would be copied.
    return std::move(walker.Found());
}

}  // namespace sweepwell::precise
