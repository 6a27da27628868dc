#pragma once

#include <exception>

// Shows an error that no handler caught in the application's error box (EAbort stays silent).
void ApplicationHandleException(const std::exception& error);
// The same for an error of unknown type.
void ApplicationHandleUnknownException();

// Runs a handler that Qt calls, so that no exception crosses Qt's event loop.
template <typename F> void Guard(F&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& error) {
        ApplicationHandleException(error);
    } catch (...) {
        ApplicationHandleUnknownException();
    }
}

// Wraps a handler for QObject::connect.
template <typename F> auto Guarded(F handler) {
    return [handler = std::move(handler)](auto&&...) { Guard(handler); };
}
