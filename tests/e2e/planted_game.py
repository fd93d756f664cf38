"""A game well under way, planted in a store before a run, and what the game must dump of it."""

import datetime
import json

import stratum_run

# A game well under way, with nothing in it that changes on its own while nobody plays: no
# workers, the tutorial skipped, no power-up or boost running.
RECORDS = {
    "tunnels": {"tunnels": [
        {"state": 0, "unlockingStartedAt": "0001-01-01T00:00:00", "worker": None},
        {"state": 0, "unlockingStartedAt": "0001-01-01T00:00:00", "worker": None},
        {"state": 2, "unlockingStartedAt": "0001-01-01T00:00:00", "worker": None}]},
    "upgrades": {"upgrades": [{"type": t, "level": t % 3} for t in range(6)]},
    "skills": {"skills": [{"type": t, "level": 1, "endDateOfWaiting": "0001-01-01T00:00:00", "timeLeft": 0.0}
                          for t in range(3)]},
    "crystalsPanel": {"freeCrystalsWaitEndTime": "0001-01-01T00:00:00"},
    "doubleIncome": {"endTime": "0001-01-01T00:00:00"},
    "tutorial": {"shownTutorials": [0, 1, 2], "skip": True},
    "powerUps": {"lastType": None, "timeLeft": 0.0},
}
WALLET = {"money": 1234567890123456789012345, "crystals": 77, "experience": 150,
          "fractionalPartOfExperience": 0.25, "level": 3}


def seed_entries():
    """The planted game as save-game entries (key to text form)."""
    entries = {name: json.dumps(record, separators=(",", ":")) for name, record in RECORDS.items()}
    for name in ("money", "crystals", "experience"):
        entries[name] = stratum_run.amount_text(WALLET[name])
    entries["fractionalPartOfExperience"] = "0.25"
    entries["level"] = str(WALLET["level"])
    entries["savedAt"] = "01/01/2020 00:00:00"
    return entries


def expected_dump():
    """What --dump-state shows of the planted game."""
    state = {name: str(WALLET[name]) for name in ("money", "crystals", "experience")}
    state["fractionalPartOfExperience"] = WALLET["fractionalPartOfExperience"]
    state["level"] = WALLET["level"]
    state.update(RECORDS)
    return state


def saved_at(rows, key):
    """The commit time in a store's rows."""
    text = stratum_run.decode_entry(rows["savegame savedAt"], key)
    return datetime.datetime.strptime(text, "%m/%d/%Y %H:%M:%S").replace(tzinfo=datetime.timezone.utc)
