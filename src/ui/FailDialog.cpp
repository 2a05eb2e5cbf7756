/*
 * Shows the dialog by making its whole object active.
 */
#include "ui/FailDialog.h"

#include "platform/core/GameObject.h"

void FailDialog::show() { gameObject().setActive(true); }
