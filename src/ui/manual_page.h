#pragma once
// The short user manual: an HTML page relative to the working folder, opened in
// the default browser ("Справка" → "Краткое руководство", and the About box).

inline constexpr char kManualPage[] = "help/manual_R.html";
