#include "ui/window/data_warning_line.h"

#include "ui/window/window_style.h"

#include <QStringList>

namespace {

// Up to the end of the first sentence: a point followed by a blank (the point
// of a number such as 0.5 is not one).
QString firstSentence(const QString& text)
{
    const qsizetype end = text.indexOf(". ");
    return end < 0 ? text : text.left(end + 1);
}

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

void TDataWarningLine::showWarnings(const std::vector<std::string>& warnings)
{
    QStringList shortTexts, wholeTexts;
    for (const std::string& warning : warnings) {
        const QString text = QString::fromStdString(warning);
        shortTexts << firstSentence(text);
        wholeTexts << text;
    }
    setText(shortTexts.join(' '));
    setToolTip(wholeTexts.join("\n\n"));
    setVisible(!warnings.empty());
}
