/*
 * Builds a login card from UI widgets and turns the player's taps into one answer for the caller.
 * show() keeps the callback and builds the card under the given parent; tapping an account row
 * just puts its name in the input field. Continue and Cancel both end in close(), which destroys
 * the widgets and then hands the answer over. The handle to the root element doubles as the shown
 * flag.
 */
#include "platform/sim/SimLoginDialog.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/ui.h"

namespace q3d::sim {
namespace {
constexpr glm::vec4 ServiceBlue{0.23f, 0.35f, 0.60f, 1.0f};
constexpr float RowHeight = 120.0f;
constexpr std::size_t ListedAccounts = 4;
}  // namespace

// The button callbacks capture this, so the widgets go down with the object; a callback still
// waiting is dropped without an answer.
SimLoginDialog::~SimLoginDialog() {
    if (card_) engine().destroy(card_.get());
}

void SimLoginDialog::show(GameObject& parent, const std::vector<std::string>& accounts,
                          std::function<void(std::optional<std::string>)> done) {
    // Must come before done_ is overwritten, or the earlier caller would not hear its cancel.
    if (shown()) close(std::nullopt);
    done_ = std::move(done);
    GameObject& root = ui::element(parent, "SocialLoginDialog", ui::fill());
    card_ = Handle<GameObject>(&root);
    ui::backdrop(root);
    const std::size_t listed = std::min(accounts.size(), ListedAccounts);
    const float height = 760.0f + RowHeight * static_cast<float>(listed);
    Image& card = ui::panel(root, ui::at(0, 0, 900, height), ui::colors::card, 40.0f, true);
    GameObject& c = card.gameObject();
    Image& band = ui::panel(c, ui::topBand(150.0f), ServiceBlue, 40.0f);
    ui::bold(ui::label(band.gameObject(), "Log in", 64.0f, TextAnchor::MiddleCenter, ui::fill(),
                       ui::colors::white));
    ui::label(c, "Simulated social login: choose a test account or type a new one", 38.0f,
              TextAnchor::MiddleCenter, ui::corner(TextAnchor::UpperCenter, {0, -170}, {800, 110}),
              ui::colors::inkSoft);

    // Offsets run down from the card's top: four accounts sit at -300, -420, -540 and -660, and
    // the field at -800. The card grows by the same 120 a row (760 to 1240), so the gap above the
    // buttons stays 140.
    float y = -300.0f;
    for (std::size_t i = 0; i < listed; ++i, y -= RowHeight) {
        const std::string& account = accounts[i];
        ui::ButtonStyle row;
        row.color = {0.93f, 0.94f, 0.98f, 1.0f};
        row.textColor = ui::colors::ink;
        row.fontSize = 48.0f;
        row.shadow = false;
        // The lambda copies the name, as the caller's vector may be gone by the time of the tap.
        ui::button(
            c, account, [this, account] { choose(account); },
            ui::corner(TextAnchor::UpperCenter, {0, y}, {760, RowHeight - 16.0f}), row);
    }
    InputField& field = ui::inputField(c, ui::corner(TextAnchor::UpperCenter, {0, y - 20.0f}, {760, 110}),
                                       "New account name", 40, 46.0f);
    field_ = Handle<InputField>(&field);

    ui::ButtonStyle go;
    go.color = ServiceBlue;
    ui::button(
        c, "Continue", [this] { continueLogin(); }, ui::corner(TextAnchor::LowerRight, {-60, 50}, {370, 140}),
        go);
    ui::ButtonStyle stop;
    stop.color = ui::colors::red;
    ui::button(
        c, "Cancel", [this] { cancel(); }, ui::corner(TextAnchor::LowerLeft, {60, 50}, {370, 140}), stop);
}

void SimLoginDialog::choose(const std::string& account) {
    if (field_) field_->setText(account);
}

void SimLoginDialog::continueLogin() {
    // An empty field is not an account: the dialog waits for one.
    if (!field_ || field_->text().find_first_not_of(' ') == std::string::npos) return;
    close(field_->text());
}

void SimLoginDialog::cancel() { close(std::nullopt); }

void SimLoginDialog::close(std::optional<std::string> account) {
    if (card_) engine().destroy(card_.get());
    card_ = {};
    field_ = {};
    // The callback is moved out after the handles are cleared, so it finds shown() false and may
    // call show() again.
    if (auto done = std::exchange(done_, {})) done(std::move(account));
}

}  // namespace q3d::sim
