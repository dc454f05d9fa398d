#pragma once

// The menus of a firmware folder walked in the phone preview, as the phone
// opens them: from the document open in the editor, each step the menu an
// item's link led to. The editor's document stays as it is meanwhile.

#include <vector>

#include <QString>

#include "model/menu_document.h"

namespace zelkor {

struct PreviewWalkStep {
    QString file;  // the menu file, as the editor names files
    MenuDocument document;
    int focus = 0;  // its focused item
};

struct PreviewWalk {
    QString from;  // the editor's file the walk began at
    std::vector<PreviewWalkStep> steps;

    bool Walking() const { return !steps.empty(); }
    // The way above the preview: "main.fs › tools.fs › games.fs"; empty
    // while the document itself is shown.
    QString Way() const;
};

}  // namespace zelkor
