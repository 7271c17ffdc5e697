// The setup's cows as a choice for screen readers: whether a cow is the one
// chosen and whether another player has taken its colour, kept on the cow's
// picture, where its accessible interface reads them.
#pragma once

class QWidget;

namespace weidefehde {

inline constexpr char EigenschaftGewaehlt[] = "zugangGewaehlt";
inline constexpr char EigenschaftVergeben[] = "zugangVergeben";

// Sets both on the picture and tells screen readers what changed.
void WahlSetzen(QWidget* bild, bool gewaehlt, bool vergeben);

} // namespace weidefehde
