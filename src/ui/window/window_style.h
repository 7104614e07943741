#pragma once
// The look of the main window: its named colours and fonts, and the small
// helpers that give a widget a background colour or a font of a pixel height.
// GUI thread only.

#include <QColor>
#include <QFont>

class QWidget;

namespace windowStyle {

// Backgrounds.
inline const QColor silver(200, 200, 200);     // the window
inline const QColor cream(255, 251, 240);      // input and results panels
inline const QColor aqua(150, 225, 235);       // command panel
inline const QColor lime(190, 240, 160);       // pointer read-outs
inline const QColor paleGreen(200, 228, 200);  // the note under the input panel
inline const QColor paleYellow(255, 240, 190); // what the loaded data lack, over the note
inline const QColor white(255, 255, 255);       // charts

// Texts and lines.
inline const QColor red(255, 0, 0);
inline const QColor fuchsia(255, 0, 255);
inline const QColor grey(128, 128, 128);
inline const QColor limeLine(0, 255, 0);
inline const QColor maroon(128, 0, 0);
inline const QColor blue(0, 0, 255);
inline const QColor black(0, 0, 0);

// Line heights of the fonts (ascent plus descent, in pixels).
inline constexpr int windowFontHeight = 16;   // the window's default font and its menu
inline constexpr int captionFontHeight = 12;  // group captions
inline constexpr int noteFontHeight = 12;     // the note under the input panel
inline constexpr int commandFontHeight = 11;  // the command panel
inline constexpr int readoutFontHeight = 10;  // the pointer read-outs: 1000 km and every class name fit

// Pixel size of the fields and values inside the input and results panels.
inline constexpr int panelFontPx = 10;

}  // namespace windowStyle

// A font of the application's family with the given pixel size (em height).
QFont pixelFont(int pixelHeight, bool bold = false);

// The largest font of the application's family whose lines are at most
// `lineHeight` pixels high.
QFont fontOfHeight(int lineHeight, bool bold = false);

// Paints the widget's background in `colour` (the widget fills its area).
void setBackground(QWidget& widget, const QColor& colour);

// Gives the widget's text the colour.
void setTextColour(QWidget& widget, const QColor& colour);
