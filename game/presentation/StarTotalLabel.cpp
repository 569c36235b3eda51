/*
 * Shows the star total at Start and again on each OnChanged, both through Show.
 */
#include "game/presentation/StarTotalLabel.h"

namespace game
{

std::string StarTotalLabel::TextFor(int total)
{
    return "\u2605 " + std::to_string(total);
}

void StarTotalLabel::Start()
{
    if (!_stars)
    {
        return;
    }
    Show(_stars->Total());
    _stars->OnChanged.Subscribe(this, &StarTotalLabel::Show);
    // Set only after subscribing, so OnDisable removes the handler only if Start added it.
    _subscribed = true;
}

void StarTotalLabel::OnDisable()
{
    if (_subscribed && _stars)
    {
        _stars->OnChanged.Unsubscribe(this, &StarTotalLabel::Show);
        _subscribed = false;
    }
}

void StarTotalLabel::Show(int total)
{
    if (_label)
    {
        _label->SetText(TextFor(total));
    }
}

} // namespace game
