#pragma once

#include <functional>

#include <QIcon>

namespace zelkor {

// An icon that is made by `make` only when it is first drawn, measured or
// asked for its sizes, and from then on is that icon in every respect; copies
// share it; until then it counts as not null. For icons that are costly to
// make, often never shown, and never null.
QIcon DeferredIcon(std::function<QIcon()> make);

}  // namespace zelkor
