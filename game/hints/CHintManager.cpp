/*
 * Keeps each live hint's controller and view in a map keyed by the hint's address. Register adds
 * an empty entry. SetController and SetView install a client through Replace, which detaches the
 * old client and attaches the new one. Unregister and the destructor detach both clients before
 * the entry releases them.
 */
#include "game/hints/CHintManager.h"

#include "game/hints/CHint.h"
#include "game/hints/CHintController.h"
#include "game/hints/CHintView.h"

namespace
{
/// Puts `client` in the entry's slot: the old client is detached, the new one attached to `hint`.
template <class Ptr> void Replace(Ptr& slot, const Ptr& client, CHint* hint)
{
    // Setting the same client again does nothing, so it is neither detached nor reattached.
    if (slot == client)
        return;
    // The local copy keeps the old client alive through its detach after the slot has moved on.
    const Ptr old = slot;
    slot = client;
    if (old && old->GetHint())
        old->AttachHint(nullptr);
    // The new client is attached only when it is not already attached to this hint.
    if (client && client->GetHint() != hint)
        client->AttachHint(hint);
}
} // namespace

CHintManager::~CHintManager()
{
    // The entries are swapped into a local first, so the loop walks a map that the clients'
    // AttachHint calls cannot change, and m_entries is already empty while they run.
    std::map<const CHint*, Entry> entries;
    entries.swap(m_entries);
    for (auto& [hint, entry] : entries)
        Detach(entry);
}

void CHintManager::Detach(Entry& entry)
{
    // Moving the clients out leaves the entry holding nothing by the time they are detached.
    const CHintControllerPtr controller = std::move(entry.controller);
    const CHintViewPtr view = std::move(entry.view);
    if (controller)
        controller->AttachHint(nullptr);
    if (view)
        view->AttachHint(nullptr);
}

void CHintManager::Register(CHint* hint)
{
    // Null is ignored. emplace leaves an existing entry as it is, so registering the same hint
    // again keeps its clients.
    if (hint)
        m_entries.emplace(hint, Entry());
}

void CHintManager::Unregister(CHint* hint)
{
    auto found = m_entries.find(hint);
    if (found == m_entries.end())
        return;
    // The entry is erased before its clients are detached, so the hint is no longer registered
    // while they run.
    Entry entry = std::move(found->second);
    m_entries.erase(found);
    Detach(entry);
}

bool CHintManager::IsRegistered(const CHint* hint) const
{
    return hint && m_entries.count(hint) != 0;
}

bool CHintManager::SetController(CHint* hint, const CHintControllerPtr& controller)
{
    // A null hint is treated as not found without a lookup.
    auto found = hint ? m_entries.find(hint) : m_entries.end();
    if (found == m_entries.end())
        return false;
    Replace(found->second.controller, controller, hint);
    return true;
}

bool CHintManager::SetView(CHint* hint, const CHintViewPtr& view)
{
    auto found = hint ? m_entries.find(hint) : m_entries.end();
    if (found == m_entries.end())
        return false;
    Replace(found->second.view, view, hint);
    return true;
}

CHintControllerPtr CHintManager::GetController(const CHint* hint) const
{
    auto found = hint ? m_entries.find(hint) : m_entries.end();
    return found == m_entries.end() ? nullptr : found->second.controller;
}

CHintViewPtr CHintManager::GetView(const CHint* hint) const
{
    auto found = hint ? m_entries.find(hint) : m_entries.end();
    return found == m_entries.end() ? nullptr : found->second.view;
}
