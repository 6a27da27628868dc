#pragma once

// Handles every event already posted and those they post in turn, until the event loop has
// nothing left to do. An input given synchronously has then had all its effects that do not
// wait on a timer: a box it would show has been shown, and answered by a ModalResponder.
void DrainEvents();
