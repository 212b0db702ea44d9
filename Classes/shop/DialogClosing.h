#pragma once

class DialogLayer;

// Completes a dialog (its completion callback runs on the next frame) and removes it from its parent.
void completeAndRemove(DialogLayer* dialog);
