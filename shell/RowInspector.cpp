/*
 * Turns a row and its code excerpt into one HTML string and shows it in place of whatever was
 * there; nothing is kept between calls. Row and excerpt texts go through toHtmlEscaped piece by
 * piece before any markup is put around them, so a type such as List<int> shows as written. The
 * facts come first, one per line, then the excerpt as a table of line numbers and code.
 */
#include "RowInspector.h"

#include <QFontDatabase>
#include <QStringList>

#include "ResultRowText.h"

namespace sweepwell::shell {
namespace {

const QString kCommentColour = QStringLiteral("#5f8a3a");
const QString kStringColour = QStringLiteral("#a0522d");
const QString kMarkedBackground = QStringLiteral("#fff2b3");

QString Escaped(std::string_view text) {
    return FromUtf8(text).toHtmlEscaped();
}

// One code line as HTML, its comments and strings coloured.
QString CodeLineHtml(const ExcerptLine& line) {
    QString html;
    // How far the line has been written. The spans must be in order and not overlap: a Begin
    // before this would wrap the unsigned length and repeat text. In x = "a"; // n the spans 4 to
    // 7 and 9 to 13 leave 0 to 4 and 7 to 9 plain.
    std::size_t at = 0;
    const std::string_view text = line.Text;
    for (const CodeSpan& span : line.Spans) {
        // Cut first, then escaped: escaping makes the text longer and would shift the spans'
        // offsets.
        html += Escaped(text.substr(at, span.Begin - at));
        const QString& colour =
            span.What == CodeSpan::Kind::Comment ? kCommentColour : kStringColour;
        // Both values go in with one arg call, so a %1 or %2 in the code itself is not taken for a
        // place to fill.
        html += QStringLiteral("<span style=\"color:%1\">%2</span>")
                    .arg(colour, Escaped(text.substr(span.Begin, span.End - span.Begin)));
        at = span.End;
    }
    return html + Escaped(text.substr(at));
}

QString ExcerptHtml(const CodeExcerpt& excerpt) {
    if (excerpt.Lines.empty()) {
        return QStringLiteral("<p><i>The code cannot be shown: %1.</i></p>")
            .arg(Escaped(excerpt.Error));
    }
    const int digits = static_cast<int>(QString::number(excerpt.Lines.back().Number).size());
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"1\" width=\"100%\">");
    for (const ExcerptLine& line : excerpt.Lines) {
        const bool marked = line.Number == excerpt.Declaration;
        html += marked ? QStringLiteral("<tr style=\"background-color:%1\">").arg(kMarkedBackground)
                       : QStringLiteral("<tr>");
        html += QStringLiteral("<td align=\"right\" style=\"color:#888888\"><pre>%1 </pre></td>")
                    .arg(line.Number, digits);
        html +=
            QStringLiteral("<td width=\"100%\"><pre>%1</pre></td></tr>").arg(CodeLineHtml(line));
    }
    return html + QStringLiteral("</table>");
}

}  // namespace

RowInspector::RowInspector(QWidget* parent) : QTextEdit(parent) {
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setTabChangesFocus(true);
    setFocusPolicy(Qt::StrongFocus);
    setLineWrapMode(QTextEdit::WidgetWidth);
    const QFont code = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Applies only to HTML set afterwards, so it must come before ShowNothing.
    document()->setDefaultStyleSheet(
        QStringLiteral("pre { font-family: '%1'; margin: 0; }").arg(code.family()));
    setTabStopDistance(QFontMetricsF(code).horizontalAdvance(QLatin1Char(' ')) * 3);
    ShowNothing();
}

void RowInspector::ShowRow(const ResultRow& row, const CodeExcerpt& excerpt) {
    QStringList facts;
    facts.append(QStringLiteral("<b>%1:%2</b>")
                     .arg(RelativePath(row).toHtmlEscaped(), QString::number(row.Line)));
    QString member = Escaped(row.Type) + QLatin1Char(' ');
    if (!row.Container.empty()) {
        member += Escaped(row.Container) + QLatin1Char('.');
    }
    // The signature follows the name directly: Method, Parser, Read, (int) and Public give Method
    // Parser.Read(int) (Public).
    member += QStringLiteral("<b>%1</b>%2 (%3)")
                  .arg(Escaped(row.Name), Escaped(row.Signature), Escaped(row.Access));
    facts.append(member);
    // Either half may be missing: the space goes in only between two, and with neither the line is
    // left out.
    QString why;
    if (!row.ReasonId.empty()) {
        why = QStringLiteral("<b>%1.</b>").arg(ReasonWords(row.ReasonId).toHtmlEscaped());
    }
    if (!row.Reason.empty()) {
        why += (why.isEmpty() ? QString() : QStringLiteral(" ")) +
               QStringLiteral("Listed because %1.").arg(Escaped(row.Reason));
    }
    if (!why.isEmpty()) {
        facts.append(why);
    }
    // The excerpt is added after arg has run, so a %1 in the code stays as it is.
    setHtml(QStringLiteral("<p>%1</p>").arg(facts.join(QStringLiteral("<br>"))) +
            ExcerptHtml(excerpt));
}

void RowInspector::ShowNothing() {
    setHtml(
        QStringLiteral("<p style=\"color:#888888\">Select a row to see its code and why it is "
                       "listed.</p>"));
}

}  // namespace sweepwell::shell
