/*
 * Keeps one table from screen type to the function that builds that screen. It starts with the ui
 * layer's own screens, and other layers add theirs before anyone looks them up.
 */
#include "ui/ScreenBuilders.h"

#include <map>

#include "ui/ChoiceDialogSmallTwoBtns.h"
#include "ui/FBScreen.h"
#include "ui/GDPRScreen.h"
#include "ui/InfoDialog.h"
#include "ui/Loader.h"
#include "ui/NameChangeScreen.h"

namespace q3d {
namespace {

std::map<ScreenType, ScreenBuilder> uiBuilders() {
    return {
        {ScreenType::Loader, &Loader::build},
        {ScreenType::InfoDialog, &InfoDialog::build},
        {ScreenType::ChoiceDialogSmallTwoBtns, &ChoiceDialogSmallTwoBtns::build},
        {ScreenType::GDPRScreen, &GDPRScreen::build},
        {ScreenType::NameChangeScreen, &NameChangeScreen::build},
        {ScreenType::FBScreen, &FBScreen::build},
    };
}

// The ui layer's own builders and those the layers above install at start.
std::map<ScreenType, ScreenBuilder>& builders() {
    // Made on the first call, so a registration that runs early in start-up still finds the table
    // filled.
    static std::map<ScreenType, ScreenBuilder> map = uiBuilders();  // kept by a process reset
    return map;
}

}  // namespace

void registerScreenBuilder(ScreenType screen, ScreenBuilder builder) {
    // A second registration for a type replaces the first, the ui layer's own included.
    builders()[screen] = std::move(builder);
}

ScreenBuilder screenBuilder(ScreenType screen) {
    // Uses find, since indexing would leave an empty entry behind for an unknown type.
    auto it = builders().find(screen);
    return it == builders().end() ? ScreenBuilder{} : it->second;
}

}  // namespace q3d
