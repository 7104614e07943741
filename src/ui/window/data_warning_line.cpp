#include "ui/window/data_warning_line.h"

#include "ui/window/window_style.h"

#include <QStringList>

namespace {

// The first `count` sentences of a warning: a sentence ends with a point
// followed by a blank (the point of a number such as 0.5 ends none).
QString leadingSentences(const QString& text, int count)
{
    qsizetype end = -1;
    for (int k = 0; k < count; ++k) {
        end = text.indexOf(". ", end + 1);
        if (end < 0)
            return text;
    }
    return text.left(end + 1);
}

// Sentences per warning tried, most first.
constexpr int kMostSentences = 3;

}  // namespace

TDataWarningLine::TDataWarningLine(QWidget* parent) : QLabel(parent)
{
    setObjectName("DataWarningLine");
    setFont(fontOfHeight(windowStyle::noteFontHeight, true));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setBackground(*this, windowStyle::paleYellow);
    hide();
}

// As many leading sentences of each warning as the line has room for, at
// least the first.
void TDataWarningLine::showWarnings(const std::vector<std::string>& warnings)
{
    QStringList wholeTexts;
    for (const std::string& warning : warnings)
        wholeTexts << QString::fromStdString(warning);
    QString shown;
    for (int count = kMostSentences; count >= 1; --count) {
        QStringList leading;
        for (const QString& text : wholeTexts)
            leading << leadingSentences(text, count);
        shown = leading.join(' ');
        if (fontMetrics().boundingRect(contentsRect(), Qt::TextWordWrap | Qt::AlignCenter, shown).height() <=
            contentsRect().height())
            break;
    }
    setText(shown);
    setToolTip(wholeTexts.join("\n\n"));
    setVisible(!warnings.empty());
}
