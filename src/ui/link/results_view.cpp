/*
 * Builds a three-column grid from the table of panel rows and keeps each value label in a map
 * under its panel name. That map links the parts: the constructor fills it through addValueLabel
 * and then restyles some entries, and showTexts and clear reach the labels through it. Texts can
 * therefore change without touching the layout.
 */
#include "ui/link/results_view.h"

#include "ui/window/window_style.h"

#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int kValueWidth = 46;

QLabel* panelLabel(const QString& text, QWidget* parent, bool bold = false)
{
    auto* label = new QLabel(text, parent);
    label->setFont(pixelFont(windowStyle::panelFontPx, bold));
    return label;
}

}  // namespace

TResultsView::TResultsView(QWidget* parent) : QGroupBox("Результаты", parent)
{
    setObjectName("GroupBox12");
    setFont(fontOfHeight(windowStyle::captionFontHeight, true));
    setBackground(*this, windowStyle::cream);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 0, 6, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(1, kValueWidth);
    grid->setColumnMinimumWidth(2, kValueWidth);

    QLabel* heading12 = panelLabel("1->2", this, true);
    QLabel* heading21 = panelLabel("2->1", this, true);
    setTextColour(*heading12, windowStyle::red);
    setTextColour(*heading21, windowStyle::fuchsia);
    grid->addWidget(heading12, 0, 1, Qt::AlignCenter);
    grid->addWidget(heading21, 0, 2, Qt::AlignCenter);

    int row = 1;
    for (const TPanelRow& panelRow : kResultsPanelRows) {
        // An empty label12 marks a heading row with a bold caption and no values; a row with only
        // label12 gets one value across both columns.
        const bool heading = panelRow.label12.empty();
        grid->addWidget(panelLabel(QString::fromUtf8(panelRow.caption.data(), panelRow.caption.size()), this,
                                   heading),
                        row, 0);
        if (!heading && panelRow.label21.empty()) {
            grid->addWidget(addValueLabel(panelRow.label12), row, 1, 1, 2, Qt::AlignCenter);
        } else if (!heading) {
            grid->addWidget(addValueLabel(panelRow.label12), row, 1, Qt::AlignCenter);
            grid->addWidget(addValueLabel(panelRow.label21), row, 2, Qt::AlignCenter);
        }
        ++row;
    }

    // at() throws for a name that no row has, so these names must stay in the row table, and both
    // loops must follow the one that creates the labels.
    for (const char* total : {"Label48", "Label49"}) {
        QFont font = values_.at(total)->font();
        font.setItalic(true);
        values_.at(total)->setFont(font);
    }
    for (const char* margin : {"Label8", "Label9", "Label10", "Label76"}) {
        values_.at(margin)->setFont(pixelFont(windowStyle::panelFontPx, true));
        setTextColour(*values_.at(margin), windowStyle::red);
    }
}

QLabel* TResultsView::addValueLabel(std::string_view name)
{
    QLabel* label = panelLabel(QString(), this);
    // A string_view need not end in a zero byte, so its length is passed along.
    label->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(kValueWidth);
    // emplace keeps the first entry: a name used twice would leave the second label on the panel
    // but out of reach of showTexts.
    values_.emplace(std::string(name), label);
    return label;
}

void TResultsView::showTexts(const TPanelTexts& texts)
{
    for (const auto& [name, text] : texts) {
        const auto found = values_.find(name);
        if (found != values_.end())
            found->second->setText(QString::fromStdString(text));
    }
}

void TResultsView::clear()
{
    for (const auto& [name, label] : values_)
        label->clear();
}
