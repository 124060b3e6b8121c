/*
 * Binds one panel row to an A/B setting and steps through its values. Load finds the setting,
 * selects the value it currently holds and wires the two buttons; each press moves selectionIndex
 * and redraws the title. Nothing reaches the setting until OnApply. An index of -1 means no
 * selection, which shows the kSilentServer text.
 */
#include "sdk/test_ab_data_change_ui.h"

#include "engine/core/log.h"

void TestABDataChangeUI::Load(const std::string& abkey, std::vector<std::string> newValues,
                              std::vector<std::string> newTitles) {
    // Without values the row becomes a disabled/enabled switch, and titles passed alongside an
    // empty value list are discarded.
    if (newValues.empty()) {
        newValues = {"0", "1"};
        newTitles = {"disabled", "enabled"};
    } else if (newTitles.empty()) {
        newTitles = newValues;
    }
    // Looked up before any member is assigned, so an unknown key leaves the row as it was.
    ABManager::HardAB* access = ABManager::GetABAccess(abkey);
    // A row without a setting behind it stays unloaded, so the panel hides it.
    if (!access) return;
    loaded = true;
    values = std::move(newValues);
    titles = std::move(newTitles);
    ab = access;
    // With values "-1", "0", "1" and a current value of "0", the index becomes 1. If no value
    // matches, the index is left alone.
    for (int i = 0; i < static_cast<int>(values.size()); ++i)
        if (values[i] == ab->GetValue()) selectionIndex = i;
    if (selectionIndex >= static_cast<int>(values.size())) selectionIndex = -1;
    if (typeTitleText) typeTitleText->SetText(ab->GetID());
    ShowSelection();
    // The panel loads the rows, so the listeners must not outlive a row that is gone.
    engine::Ref<TestABDataChangeUI> self(this);
    // Replacing the listeners keeps a repeated Load from stacking handlers, which would move
    // several steps per press.
    if (nextValueButton)
        nextValueButton->onClick.ReplaceListeners([self] {
            if (self) self->OnNext();
        });
    if (prevValueButton)
        prevValueButton->onClick.ReplaceListeners([self] {
            if (self) self->OnPrev();
        });
}

std::string TestABDataChangeUI::SelectedTitle() const {
    if (selectionIndex < 0 || selectionIndex >= static_cast<int>(values.size()))
        return kSilentServer;
    // A list of titles shorter than the values falls back to the value itself.
    return selectionIndex < static_cast<int>(titles.size()) ? titles[selectionIndex]
                                                            : values[selectionIndex];
}

void TestABDataChangeUI::ShowSelection() {
    if (valueText) valueText->SetText(SelectedTitle());
}

// Wraps at the end: with three values, index 2 goes to (2 + 1) % 3 = 0. From no selection it
// starts at the first value.
void TestABDataChangeUI::OnNext() {
    if (values.empty()) return;
    if (selectionIndex < 0)
        selectionIndex = 0;
    else
        selectionIndex = (selectionIndex + 1) % static_cast<int>(values.size());
    ShowSelection();
}

// Wraps at the start: with three values, index 0 drops to -1 and becomes 2. No selection goes to
// the first value here too, not the last.
void TestABDataChangeUI::OnPrev() {
    if (values.empty()) return;
    if (selectionIndex < 0)
        selectionIndex = 0;
    else if (--selectionIndex < 0)
        selectionIndex = static_cast<int>(values.size()) - 1;
    ShowSelection();
}

// Without a valid selection the setting keeps the value it had.
void TestABDataChangeUI::OnApply() {
    if (ab && selectionIndex >= 0 && selectionIndex < static_cast<int>(values.size()))
        ab->ForceSetValue(values[selectionIndex]);
}
