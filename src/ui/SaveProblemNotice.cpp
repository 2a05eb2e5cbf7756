/*
 * Compares the preference store's count of failed saves with the count already told, once per
 * update, and shows a toast when they differ. The count told moves on only after a toast took the
 * message.
 */
#include "ui/SaveProblemNotice.h"

#include <cerrno>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "ui/Toast.h"

void SaveProblemNotice::install(platform::Engine& engine) {
    platform::GameObject& object = engine.createObject("SaveProblemNotice");
    object.addComponent<SaveProblemNotice>();
    object.setPersistent(true);
}

// Short enough for the toast's one line.
std::string SaveProblemNotice::message(std::error_code reason) {
    const std::string lead = "Progress not saved: ";
    // Only the number is compared, against errno values; the error's category plays no part.
    switch (reason.value()) {
        case ENOSPC:
            return lead + "the disk is full";
        case EDQUOT:
            return lead + "disk quota used up";
        case EROFS:
        case EACCES:
        case EPERM:
            return lead + "folder is read-only";
        case EFBIG:
            return lead + "too much to store";
        default:
            return lead + "write error";
    }
}

void SaveProblemNotice::update() {
    const platform::PreferenceStore& store = engine().prefs();
    // Failures between two updates share one toast: with 1 told and 3 counted, the last error is
    // shown once and 3 is remembered.
    if (store.failedSaves() == told_) return;
    // A screen without a toast (the boot scene) leaves it to the next one.
    if (Toast::showOnScreen(engine(), message(store.lastSaveError()))) told_ = store.failedSaves();
}
