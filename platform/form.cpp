// The parts of a window every backend shares: its events, its objects and its design.
#include "platform/form.h"

#include "platform/application.h"
#include "platform/error_report.h"
#include "platform/utf8.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <stdexcept>

namespace platform {

std::vector<const ControlDesign*> tabOrder(const std::vector<ControlDesign>& controls)
{
    std::vector<const ControlDesign*> ordered;
    for (const ControlDesign& control : controls)
        if (control.place && control.tabIndex)
            ordered.push_back(&control);
    std::stable_sort(ordered.begin(), ordered.end(), [](const ControlDesign* a, const ControlDesign* b) {
        return *a->tabIndex < *b->tabIndex;
    });
    return ordered;
}

int twipsToPixels(int twips)
{
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

const ControlDesign* Form::design(std::u16string_view control) const
{
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [&](const ControlDesign& c) { return c.name == control; });
    return found == controls_.end() ? nullptr : &*found;
}

void Form::checkLabels() const
{
    for (const ControlDesign& label : controls_) {
        if (label.labelFor.empty())
            continue;
        const ControlDesign* target = design(label.labelFor);
        if (!target || !target->place)
            throw std::invalid_argument(toUtf8(label.name) + " captions no control "
                                        + toUtf8(label.labelFor));
    }
}

std::shared_ptr<Dispatch> Form::object(std::u16string_view name) const
{
    for (const auto& [objectName, automation] : objects_)
        if (objectName == name)
            return automation;
    return nullptr;
}

void Form::bind(std::u16string_view event, Handler handler)
{
    const std::u16string_view owner = event.substr(0, event.find(u'.'));
    if (owner != name_ && !design(owner))
        throw std::invalid_argument("no window or control for event " + toUtf8(event));
    for (auto& [bound, current] : handlers_) {
        if (bound == event) {
            current = std::move(handler);
            return;
        }
    }
    handlers_.emplace_back(std::u16string(event), std::move(handler));
}

bool Form::run(std::u16string_view event, bool alsoToStandardError)
{
    const auto bound = std::find_if(handlers_.begin(), handlers_.end(),
                                    [&](const auto& pair) { return pair.first == event; });
    if (bound == handlers_.end())
        return true;
    const Handler handler = bound->second; // a handler may rebind its own event
    try {
        try {
            handler(*this);
            return true;
        } catch (const std::bad_alloc&) {
            // What the handler held is freed by now, so the report has room to show, and
            // the boxes keep what was typed.
            throw RuntimeError(ErrorCode::OutOfMemory, outOfMemoryMessage);
        }
    } catch (const RuntimeError& error) {
        if (alsoToStandardError)
            std::fprintf(stderr, "%s: %s\n", toUtf8(Application::info().name).c_str(), error.what());
        reportError(error, this);
    } catch (const std::bad_alloc&) {
        // Not even the report found room: say so where it takes no memory.
        std::fputs("out of memory: the error could not be reported\n", stderr);
    }
    return false;
}

bool Form::raise(std::u16string_view event)
{
    return run(event, false);
}

bool Form::load()
{
    return run(name_ + u".Load", true);
}

} // namespace platform
