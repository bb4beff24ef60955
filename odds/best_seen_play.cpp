// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/best_seen_play.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <mutex>
#include <numeric>
#include <span>
#include <thread>

#include "odds/exchange.h"
#include "odds/hand_counts.h"
#include "odds/simulator.h"

namespace odds {

namespace {

using battle::Leader;

// Five bits a card, the six cards in code order, the first the highest.
std::uint32_t packCards(const Counts& hand) {
    std::uint32_t word = 0;
    for (std::uint8_t code = kFirstCard; code <= kLastCard; ++code) {
        word = word << 5 | hand[code];
    }
    return word;
}

Counts unpackCards(std::uint32_t word) {
    Counts hand{};
    for (int code = kLastCard; code >= kFirstCard; --code) {
        hand[code] = static_cast<std::uint8_t>(word & 31);
        word >>= 5;
    }
    return hand;
}

// The defender's side, packed: its cards, then Morvane's place in two bits. The rules tell only
// "with the attacker" and "with the defender" apart from the rest.
std::uint32_t packSide(const Counts& defender, Leader leader) {
    const std::uint32_t place = leader == Leader::kWithAttacker   ? 1
                                : leader == Leader::kWithDefender ? 2
                                                                  : 0;
    return packCards(defender) << 2 | place;
}

Leader leaderOf(std::uint32_t side) {
    switch (side & 3) {
        case 1:
            return Leader::kWithAttacker;
        case 2:
            return Leader::kWithDefender;
        default:
            return Leader::kNotPlayed;
    }
}

// What one choice shows the attacker, packed: the class of every roll in order, every card the
// defender put down in order, whether the list stays open, whether the battle is decided, and
// the attacker's hand after. Two runs of a choice that show the same leave the same knowledge.
struct Shown {
    std::array<std::uint64_t, 5> words{};
    int rolls = 0;
    int played = 0;

    // No battle of the deck's sizes rolls more dice in one choice than the record holds.
    bool full() const { return rolls >= 64; }
    // A roll and what it decided: 1 at or under its rating, 2 over it, 0 where nothing hangs on
    // it.
    void roll(int what) {
        const int at = rolls++;
        words[at / 32] |= static_cast<std::uint64_t>(what) << (2 * (at % 32));
    }
    void put(Card card) {
        if (played < 32) {
            words[2 + played / 16] |= static_cast<std::uint64_t>(card.code())
                                      << (4 * (played % 16));
        }
        ++played;
    }
    void close(bool enabled, bool decided, const Counts& attacker) {
        words[4] = static_cast<std::uint64_t>(packCards(attacker)) << 16 |
                   static_cast<std::uint64_t>(rolls) << 8 |
                   static_cast<std::uint64_t>(std::min(played, 63)) << 2 | (enabled ? 2u : 0u) |
                   (decided ? 1u : 0u);
        hash = 0x9E3779B97F4A7C15ULL;
        for (std::uint64_t word : words) {
            hash = (hash ^ word) * 0xBF58476D1CE4E5B9ULL;
            hash ^= hash >> 29;
        }
    }
    std::uint64_t hash = 0;  // of the words, once closed
};

// The runs of a choice that ended undecided and showed the same: the attacker's hand after,
// which it sees, packed, how many they are, the chance of their rolls, and their deals.
struct Group {
    std::uint32_t attacker = 0;
    std::uint32_t size = 0;
    double chance = 0;
    double deals = 0;
};

// Where a run of a choice ended undecided: its group, and the defender's side after with the
// deals it started from.
struct Leaf {
    std::uint32_t group = 0;
    Belief::Hidden next;
};

// A well mixed word from one (the finaliser of SplitMix64).
std::uint64_t mixed(std::uint64_t word) {
    word = (word ^ (word >> 30)) * 0xBF58476D1CE4E5B9ULL;
    word = (word ^ (word >> 27)) * 0x94D049BB133111EBULL;
    return word ^ (word >> 31);
}

}  // namespace

// A belief as the key of what it is worth with a way of playing on: a 128-bit fingerprint of its
// words, in two words, rather than the words themselves, which at 16 cards a side run to hundreds
// of bytes a belief and would fill the memory long before the time is spent. Two beliefs that
// differ share it only by a chance of about 2^-128 a pair.
struct BestSeenPlay::Key {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
    bool operator==(const Key&) const = default;
};

namespace {

// How far apart two chances may be and still count as one.
constexpr double kEqual = 1e-12;

// Calls of givenUp between two looks at the clock.
constexpr unsigned kLookEvery = 64;

// Where this thread helps with a belief another thread is working out: set once that one has
// it, when what this one has left unfinished is of no more use; and which helper of it this is.
thread_local const std::atomic<bool>* tHelpingUntil = nullptr;
thread_local unsigned tHelper = 0;

// Helping another thread with a belief, for as long as it lives.
class Helping {
  public:
    Helping(const std::atomic<bool>& until, unsigned helper) {
        tHelpingUntil = &until;
        tHelper = helper;
    }
    ~Helping() {
        tHelpingUntil = nullptr;
        tHelper = 0;
    }
    Helping(const Helping&) = delete;
    Helping& operator=(const Helping&) = delete;
};

// Each thread's last figures found for a few thousand beliefs, of whichever search: a belief is
// asked for again and again from the cards before it, and the memo's locks, shared by every
// thread, cost more than its figures. Only figures worked out in full are kept here: they never
// change, where a bound may give way to a closer one.
struct Recent {
    std::uint64_t first = 0, second = 0;  // the belief's key
    std::uint64_t search = 0;             // whose figures: none before any
    Expectation value;
};
constexpr int kRecentBits = 12;
thread_local std::vector<Recent> tRecent;

Recent& recentOf(std::uint64_t second) {
    if (tRecent.empty()) {
        tRecent.resize(std::size_t{1} << kRecentBits);
    }
    return tRecent[second >> (64 - kRecentBits)];
}

std::atomic<std::uint64_t> gSearches{0};

// True where this thread helps with a belief that is worked out already.
bool helpedEnough() {
    return tHelpingUntil != nullptr && tHelpingUntil->load(std::memory_order_relaxed);
}

// The most threads that help with one belief. Each holds what it is working out of the belief as
// its owner does, and the beliefs still being worked out as a search ends are its largest: more
// helpers on one would add more to the memory than they take off the time.
constexpr unsigned kMostHelpers = 2;

// Where the helpers of a belief start among `count` beliefs after a card: apart from its owner,
// who starts at the first, and from each other, by the golden ratio's fraction of them each.
std::size_t helpersStart(std::size_t count) {
    if (tHelper == 0) {
        return 0;
    }
    const double turn = std::fmod(0.6180339887498949 * tHelper, 1.0);
    return std::min(count - 1, static_cast<std::size_t>(turn * static_cast<double>(count)));
}

}  // namespace

void Belief::normalise() {
    const auto bySide = [](const Hidden& a, const Hidden& b) { return a.side < b.side; };
    // Mostly in order already: what follows a belief keeps the order of the positions it came
    // from.
    if (!std::is_sorted(hidden.begin(), hidden.end(), bySide)) {
        std::sort(hidden.begin(), hidden.end(), bySide);
    }
    std::size_t kept = 0;
    std::uint64_t divisor = 0;
    for (const Hidden& one : hidden) {
        if (kept > 0 && hidden[kept - 1].side == one.side) {
            hidden[kept - 1].deals += one.deals;
        } else {
            hidden[kept++] = one;
        }
    }
    hidden.resize(kept);
    // Most deals are multiples of the divisor found so far, which then stays as it is.
    for (const Hidden& one : hidden) {
        if (divisor == 0 || one.deals % divisor != 0) {
            divisor = std::gcd(divisor, one.deals);
            if (divisor == 1) {
                return;
            }
        }
    }
    if (divisor > 1) {
        // Each divides exactly: its power of two shifted out, then the odd part multiplied out
        // by its inverse modulo 2^64 (Newton's steps, each doubling the bits that are right),
        // where a division would cost ten times as much.
        const int shift = std::countr_zero(divisor);
        const std::uint64_t odd = divisor >> shift;
        std::uint64_t inverse = odd;
        for (int step = 0; step < 5; ++step) {
            inverse *= 2 - odd * inverse;
        }
        for (Hidden& one : hidden) {
            one.deals = (one.deals >> shift) * inverse;
        }
    }
}

Belief beliefOf(const std::vector<Position>& positions, const std::vector<std::uint64_t>& deals) {
    Belief belief;
    for (std::size_t i = 0; i < positions.size() && i < deals.size(); ++i) {
        belief.attacker = packCards(positions[i].attacker);
        belief.hidden.push_back({packSide(positions[i].defender, positions[i].leader), deals[i]});
    }
    belief.normalise();
    return belief;
}

Belief beliefOf(const battle::Situation& situation) {
    Simulator simulator(situation);
    std::vector<Position> positions;
    std::vector<std::uint64_t> deals;
    for (const HandCounts& hand :
         everyHand(simulator.unseen(), std::min(situation.defenderCount, battle::kLastHandSlot))) {
        if (simulator.replayWithCounts(hand)) {
            positions.push_back(simulator.position());
            deals.push_back(static_cast<std::uint64_t>(std::llround(hand.deals)));
        }
    }
    return beliefOf(positions, deals);
}

// What a belief is worth once worked out, shared by the search's threads: many locks, so that
// they seldom wait for each other. Each shard is one open table probed from the key's slot on: a
// look-up is one read from memory where a table of linked nodes takes two or three, and the
// search looks up every belief after every card it plays.
struct BestSeenPlay::Memo {
    static constexpr std::size_t kShards = 64;
    struct Entry {
        Key key;  // none where the slot is free
        Bounded bounded;
    };
    struct Shard {
        std::mutex lock;
        std::vector<Entry> slots;  // a power of two of them, at most three quarters taken
        std::size_t used = 0;

        // The slot that holds `key`, or the free one where it would go.
        Entry& slotOf(const Key& key) {
            const std::size_t mask = slots.size() - 1;
            for (std::size_t at = key.second & mask;; at = (at + 1) & mask) {
                Entry& entry = slots[at];
                if (entry.key == key || entry.key == Key{}) {
                    return entry;
                }
            }
        }
        const Bounded* find(const Key& key) {
            if (slots.empty()) {
                return nullptr;
            }
            const Entry& entry = slotOf(key);
            return entry.key == key ? &entry.bounded : nullptr;
        }
        // Room for one more; the bytes the table grew by.
        std::size_t makeRoom() {
            if (4 * (used + 1) <= 3 * slots.size()) {
                return 0;
            }
            std::vector<Entry> old(std::max<std::size_t>(4, 2 * slots.size()));
            old.swap(slots);
            for (const Entry& entry : old) {
                if (entry.key != Key{}) {
                    slotOf(entry.key) = entry;
                }
            }
            return (slots.size() - old.size()) * sizeof(Entry);
        }
    };
    std::array<Shard, kShards> shards;

    Shard& shardOf(const Key& key) { return shards[(key.first >> 7) % kShards]; }
};

BestSeenPlay::Key BestSeenPlay::keyOf(const Belief& belief, LaterPlay later) {
    BestSeenPlay::Key key{0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(later),
                          0xD1B54A32D192ED03ULL + belief.hidden.size()};
    // Two lanes of one multiplication and one rotation a word each, every step a bijection of
    // the lane, then mixed in full.
    const auto add = [&key](std::uint64_t word) {
        key.first = std::rotl((key.first ^ word) * 0xBF58476D1CE4E5B9ULL, 31);
        key.second = std::rotl((key.second + word) * 0x94D049BB133111EBULL, 27);
    };
    add(belief.attacker);
    for (const Belief::Hidden& hidden : belief.hidden) {
        add(hidden.side);
        add(hidden.deals);
    }
    key.first = mixed(key.first);
    key.second = mixed(key.second ^ key.first);
    // The key of none marks a free slot in the memo.
    key.first |= key.first == 0 ? 1 : 0;
    return key;
}

struct BestSeenPlay::Outcomes {
    Expectation decided;  // the decided outcomes, each weighted by its chance
    // The undecided runs, by what they showed, until the beliefs that follow them are gathered:
    // only the card's chances need them before, and a card may fall short on those alone.
    RecycledList<Group> groups;
    RecycledList<Leaf> leaves;
    double total = 0;  // the deals of the belief the card was played from
    bool gathered = false;
    struct Next {
        double chance = 0;
        Belief belief;
        Key key;                       // its key with the later play
        double most = 1;               // the highest chance it may give, as far as is known
        std::optional<Bounded> known;  // what was worked out of it before
        Bounded after;                 // what it gives, once worked out
        std::uint32_t order = 0;       // where it was gathered
    };
    RecycledList<Next> next;
    bool overflow = false;
};

// One card from a belief: where its runs lead, and what it gives once worked out.
struct BestSeenPlay::Option {
    double most = 0;  // the highest chance it may give
    Outcomes outcomes;
    Expectation value;
    bool searched = false;
};

BestSeenPlay::BestSeenPlay(int attackerTactical, int defenderTactical, LaterPlay later,
                           Bounds bounds)
    : attackerTactical_(attackerTactical),
      defenderTactical_(defenderTactical),
      later_(later),
      bounds_(bounds),
      id_(++gSearches),
      memo_(std::make_unique<Memo>()) {}

BestSeenPlay::~BestSeenPlay() = default;

std::size_t BestSeenPlay::states() const {
    std::size_t count = 0;
    for (Memo::Shard& shard : memo_->shards) {
        const std::lock_guard<std::mutex> hold(shard.lock);
        count += shard.used;
    }
    return count;
}

bool BestSeenPlay::givenUp() {
    if (givenUp_.load(std::memory_order_relaxed)) {
        return true;
    }
    thread_local unsigned calls = 0;
    if (++calls % kLookEvery != 0) {
        return false;
    }
    if ((stop_ != nullptr && stop_->stop_requested()) || Clock::now() > deadline_ ||
        bytes_.load(std::memory_order_relaxed) > memory_) {
        givenUp_.store(true);
        return true;
    }
    return false;
}

BestSeenPlay::Outcomes BestSeenPlay::play(const Belief& belief, Card card) const {
    // The undecided runs that show the same, together, as they end: the attacker cannot tell
    // them apart. Each group in the order of the run that made it first, within it in the order
    // of the positions the runs came from, found through a table keyed by what they showed, and
    // what they showed kept once a group.
    thread_local std::vector<Shown> shown;  // what each group showed
    thread_local std::vector<Group> groups;
    thread_local std::vector<std::int32_t> table;
    thread_local std::vector<Leaf> leaves;
    shown.clear();
    groups.clear();
    leaves.clear();
    table.assign(64, -1);
    const auto groupOf = [](const Shown& seen) -> std::uint32_t {
        const std::size_t mask = table.size() - 1;
        for (std::size_t slot = seen.hash & mask;; slot = (slot + 1) & mask) {
            if (table[slot] < 0) {
                table[slot] = static_cast<std::int32_t>(groups.size());
                shown.push_back(seen);
                groups.emplace_back();
                return static_cast<std::uint32_t>(table[slot]);
            }
            const Shown& other = shown[static_cast<std::size_t>(table[slot])];
            if (other.hash == seen.hash && other.words == seen.words) {
                return static_cast<std::uint32_t>(table[slot]);
            }
        }
    };
    // At most half the table taken: twice as many slots, and every group in them anew.
    const auto makeRoom = [] {
        if (2 * (groups.size() + 1) <= table.size()) {
            return;
        }
        table.assign(2 * table.size(), -1);
        const std::size_t mask = table.size() - 1;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            std::size_t slot = shown[g].hash & mask;
            while (table[slot] >= 0) {
                slot = (slot + 1) & mask;
            }
            table[slot] = static_cast<std::int32_t>(g);
        }
    };

    double total = 0;
    for (const Belief::Hidden& hidden : belief.hidden) {
        total += static_cast<double>(hidden.deals);
    }
    Outcomes outcomes;
    std::uint64_t runDeals = 0;
    // A decided run adds to the figures at once, weighted by its deals over all of them; the
    // others are kept in their groups.
    auto ended = [&](Run<Shown>& run) {
        outcomes.overflow = outcomes.overflow || run.overflow;
        if (run.decided) {
            addDecided(outcomes.decided, static_cast<double>(runDeals) * run.chance / total,
                       !run.enabled, run.deciding);
            return;
        }
        run.seen.close(run.enabled, run.decided, run.attacker);
        makeRoom();
        const std::uint32_t g = groupOf(run.seen);
        Group& group = groups[g];
        if (group.size++ == 0) {
            group.attacker = packCards(run.attacker);
            group.chance = run.chance;
        }
        group.deals += static_cast<double>(runDeals);
        leaves.push_back({g, {packSide(run.defender, run.leader), runDeals}});
    };
    Exchange<Shown, decltype(ended)> exchange(attackerTactical_, defenderTactical_, ended);
    Run<Shown> start;
    start.attacker = unpackCards(belief.attacker);
    for (const Belief::Hidden& hidden : belief.hidden) {
        Run<Shown> run = start;
        run.defender = unpackCards(hidden.side >> 2);
        run.leader = leaderOf(hidden.side);
        runDeals = hidden.deals;
        exchange.choose(run, card);
    }

    outcomes.groups.assign(groups.begin(), groups.end());
    outcomes.leaves.assign(leaves.begin(), leaves.end());
    outcomes.total = total;
    return outcomes;
}

void BestSeenPlay::gather(Outcomes& outcomes) {
    if (outcomes.gathered) {
        return;
    }
    outcomes.gathered = true;
    const RecycledList<Group>& groups = outcomes.groups;
    outcomes.next.resize(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        outcomes.next[g].belief.hidden.reserve(groups[g].size);
    }
    for (const Leaf& leaf : outcomes.leaves) {
        outcomes.next[leaf.group].belief.hidden.push_back(leaf.next);
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Every run in the group showed the attacker's hand after, and rolled the same classes:
        // they share the hand and the chance of the rolls.
        Outcomes::Next& next = outcomes.next[g];
        next.order = static_cast<std::uint32_t>(g);
        next.belief.attacker = groups[g].attacker;
        next.belief.normalise();
        next.chance = chanceOf(outcomes, g);
    }
    outcomes.groups = {};
    outcomes.leaves = {};
}

double BestSeenPlay::chanceOf(const Outcomes& outcomes, std::size_t group) {
    return outcomes.groups[group].deals * outcomes.groups[group].chance / outcomes.total;
}

double BestSeenPlay::winAtMost(const Outcomes& outcomes) {
    double most = outcomes.decided.win;
    if (outcomes.gathered) {
        for (const Outcomes::Next& next : outcomes.next) {
            most += next.chance;
        }
    } else {
        for (std::size_t g = 0; g < outcomes.groups.size(); ++g) {
            most += chanceOf(outcomes, g);
        }
    }
    return most;
}

BestSeenPlay::Bounded BestSeenPlay::value(Outcomes&& outcomes, double atLeast, LaterPlay later) {
    // The caller has given up already where a run overflowed.
    gather(outcomes);
    Expectation total = outcomes.decided;
    // The likeliest beliefs first: what the card may still give then falls fastest.
    // Equal chances in the order they were gathered in, whichever order the sort finds them in.
    std::sort(outcomes.next.begin(), outcomes.next.end(),
              [](const Outcomes::Next& a, const Outcomes::Next& b) {
                  return a.chance > b.chance || (a.chance == b.chance && a.order < b.order);
              });
    // What is known already of the beliefs after it, worked out in full or as a bound, bounds
    // what each gives closer than a sure win: the card may fall below `atLeast` before any of
    // them is worked out, and each of them needs less. Each is looked up once, here.
    double most = outcomes.decided.win;
    for (Outcomes::Next& next : outcomes.next) {
        next.key = keyOf(next.belief, later);
        next.known = known(next.key);
        if (next.known && atLeast > 0 && bounds_ == Bounds::kPassedDown) {
            next.most = next.known->value.win;
        }
        most += next.chance * next.most;
    }
    if (most < atLeast) {
        return {{most, 0, 0}, false};
    }
    // Where every belief after the card is to be worked out in full, a thread that helps with a
    // belief another is working out starts elsewhere in them than it does.
    const std::size_t count = outcomes.next.size();
    const std::size_t start = atLeast <= 0 ? helpersStart(count) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        Outcomes::Next& next = outcomes.next[(start + i) % count];
        // What the belief must give for the card still to reach `atLeast`, were every belief
        // after it to give what it may: below that, how far below no longer matters.
        const double needed =
            bounds_ == Bounds::kPassedDown ? next.most - (most - atLeast) / next.chance : -1.0;
        // A bound serves where it falls below what is needed now.
        next.after = next.known && (next.known->exact || next.known->value.win < needed)
                         ? *next.known
                         : search(std::move(next.belief), next.key, later, needed);
        most -= next.chance * (next.most - next.after.value.win);
        if (!next.after.exact || most < atLeast) {
            return {{most, 0, 0}, false};
        }
    }
    // Summed in one order whichever order they were worked out in, so that the figures are the
    // same to the last bit.
    for (const Outcomes::Next& next : outcomes.next) {
        total.win += next.chance * next.after.value.win;
        total.attackerLoss += next.chance * next.after.value.attackerLoss;
        total.defenderLoss += next.chance * next.after.value.defenderLoss;
    }
    return {total, true};
}

std::optional<BestSeenPlay::Bounded> BestSeenPlay::known(const Key& key) const {
    Recent& recent = recentOf(key.second);
    if (recent.search == id_ && recent.first == key.first && recent.second == key.second) {
        return Bounded{recent.value, true};
    }
    Memo::Shard& shard = memo_->shardOf(key);
    const std::lock_guard<std::mutex> hold(shard.lock);
    if (const Bounded* found = shard.find(key)) {
        if (found->exact) {
            recent = {key.first, key.second, id_, found->value};
        }
        return *found;
    }
    return std::nullopt;
}

std::uint8_t BestSeenPlay::leastAnswered(const Belief& belief) {
    std::array<double, 9> answered{};
    for (const Belief::Hidden& hidden : belief.hidden) {
        const Counts defender = unpackCards(hidden.side >> 2);
        for (std::uint8_t code = kFirstCard; code <= kLastCard; ++code) {
            Leader leader = leaderOf(hidden.side);
            if (!defenderAnswer(defender, leader, static_cast<Card::Code>(code)).empty()) {
                answered[code] += static_cast<double>(hidden.deals);
            }
        }
    }
    const Counts attacker = unpackCards(belief.attacker);
    std::uint8_t card = 0;
    for (std::uint8_t code = kFirstCard; code <= kLastCard; ++code) {
        if (attacker[code] != 0 && (card == 0 || answered[code] < answered[card])) {
            card = code;
        }
    }
    return card;
}

BestSeenPlay::Bounded BestSeenPlay::best(Belief&& belief, LaterPlay later, double atLeast) {
    const Key key = keyOf(belief, later);
    // A bound serves where it falls below what is asked for now.
    if (const std::optional<Bounded> found = known(key);
        found && (found->exact || found->value.win < atLeast)) {
        return *found;
    }
    return search(std::move(belief), key, later, atLeast);
}

BestSeenPlay::Bounded BestSeenPlay::search(Belief&& belief, const Key& key, LaterPlay later,
                                           double atLeast) {
    if (givenUp() || helpedEnough()) {
        return {};
    }
    // Every card's runs first (only the rule's card where the rule plays).
    const Counts attacker = unpackCards(belief.attacker);
    const std::uint8_t ruled = later == LaterPlay::kLeastAnswered ? leastAnswered(belief) : 0;
    RecycledList<Option> options;
    for (std::uint8_t code = kFirstCard; code <= kLastCard; ++code) {
        if (attacker[code] != 0 && (ruled == 0 || code == ruled)) {
            Option& option = options.emplace_back();
            option.outcomes = play(belief, static_cast<Card::Code>(code));
            option.most = winAtMost(option.outcomes);
            if (option.outcomes.overflow) {
                givenUp_.store(true);
                return {};
            }
        }
    }
    belief = {};  // what follows it is all that is needed now
    Bounded best;
    switch (later) {
        case LaterPlay::kBest:
            best = highestOf(options, LaterPlay::kBest, atLeast);
            break;
        case LaterPlay::kLeastAnswered:
            if (!options.empty()) {
                best =
                    value(std::move(options.front().outcomes), atLeast, LaterPlay::kLeastAnswered);
            }
            break;
        case LaterPlay::kLookAhead:
            best = highestOf(options, LaterPlay::kLeastAnswered, atLeast);
            break;
    }
    // What was left unfinished is kept nowhere.
    if (givenUp_.load(std::memory_order_relaxed) || helpedEnough()) {
        return {};
    }
    if (best.exact) {
        recentOf(key.second) = {key.first, key.second, id_, best.value};
    }
    Memo::Shard& shard = memo_->shardOf(key);
    const std::lock_guard<std::mutex> hold(shard.lock);
    bytes_ += shard.makeRoom();
    Memo::Entry& entry = shard.slotOf(key);
    if (entry.key != key) {
        entry = {key, best};
        ++shard.used;
    } else if (!entry.bounded.exact && (best.exact || best.value.win < entry.bounded.value.win)) {
        entry.bounded = best;  // the figures, or a closer bound
    }
    return best;
}

BestSeenPlay::Bounded BestSeenPlay::highestOf(RecycledList<Option>& options, LaterPlay after,
                                              double atLeast) {
    // The card that may give the most is worked out first, so that a card that could not come
    // near it even if every undecided run were won is never searched.
    // Equal ones in the cards' order: the options lie in it.
    std::array<Option*, kLastCard - kFirstCard + 1> byMost{};
    std::size_t count = 0;
    for (Option& option : options) {
        byMost.at(count++) = &option;
    }
    std::sort(byMost.begin(), byMost.begin() + static_cast<std::ptrdiff_t>(count),
              [](const Option* a, const Option* b) {
                  return a->most > b->most || (a->most == b->most && a < b);
              });
    // Each card only as far as it may still come near the highest so far, or reach `atLeast`;
    // of those that fall short, the most any of them may give.
    bool any = false;
    double highest = 0;
    double shortOf = 0;
    for (Option* option : std::span(byMost).first(count)) {
        const double needed = std::max(any ? highest : -1.0, atLeast) - kEqual;
        if (option->most < needed) {
            shortOf = std::max(shortOf, option->most);
            break;  // and every card after it, which may give less still
        }
        const Bounded now = value(std::move(option->outcomes), needed, after);
        if (now.exact) {
            option->value = now.value;
            option->searched = true;
            highest = any ? std::max(highest, now.value.win) : now.value.win;
            any = true;
        } else {
            shortOf = std::max(shortOf, now.value.win);
        }
    }
    // Below what was asked for, every card searched or not: only how far below.
    if (!any || highest < atLeast) {
        return {{std::max(any ? highest : 0.0, shortOf), 0, 0}, false};
    }
    // Chances equal but for rounding are equal: of the cards within that of the highest, the
    // first in the cards' order, whichever order they were searched in. A card not searched
    // falls short of the highest by more.
    for (const Option& option : options) {
        if (option.searched && option.value.win >= highest - kEqual) {
            return {option.value, true};
        }
    }
    return {};
}

std::optional<std::vector<Expectation>> BestSeenPlay::solve(const Belief& belief,
                                                            const std::vector<Card>& cards,
                                                            const SearchBudget& budget,
                                                            const std::stop_token& stop) {
    // What this thread kept of the search's lists goes back once they are all gone, after
    // everything below.
    struct GiveBack {
        GiveBack() = default;
        GiveBack(const GiveBack&) = delete;
        GiveBack& operator=(const GiveBack&) = delete;
        ~GiveBack() {
            RecycledBlocks::here().release();
            RecycledBlocks::here().keepAtMost(RecycledBlocks::kMostHeld);
        }
    } giveBack;
    deadline_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(budget.seconds));
    memory_ = budget.memory;
    stop_ = &stop;
    givenUp_ = false;
    // No position plays the battle so far: there is nothing to work out.
    if (belief.hidden.empty()) {
        return std::nullopt;
    }

    std::vector<Outcomes> now;
    now.reserve(cards.size());
    for (Card card : cards) {
        now.push_back(play(belief, card));
        if (now.back().overflow) {
            return std::nullopt;
        }
        gather(now.back());
    }
    // Every belief that follows a first card is a task; the largest first, so that the threads
    // end together. A thread that finds none left helps with those still being worked out: it
    // works out beliefs after them that their owners will come to, into the memo, until each
    // owner has its task.
    struct Task {
        std::size_t row, next;
        std::atomic<bool> started{false};
        std::atomic<bool> done{false};
        std::atomic<unsigned> helpers{0};
    };
    std::vector<std::pair<std::size_t, std::size_t>> order;
    for (std::size_t r = 0; r < now.size(); ++r) {
        for (std::size_t n = 0; n < now[r].next.size(); ++n) {
            order.emplace_back(r, n);
        }
    }
    const auto sizeOf = [&now](const std::pair<std::size_t, std::size_t>& at) {
        return now[at.first].next[at.second].belief.hidden.size();
    };
    std::stable_sort(order.begin(), order.end(),
                     [&sizeOf](const auto& a, const auto& b) { return sizeOf(a) > sizeOf(b); });
    std::vector<Task> tasks(order.size());
    for (std::size_t t = 0; t < order.size(); ++t) {
        tasks[t].row = order[t].first;
        tasks[t].next = order[t].second;
    }
    std::vector<std::vector<Expectation>> later(now.size());
    for (std::size_t r = 0; r < now.size(); ++r) {
        later[r].resize(now[r].next.size());
    }
    std::atomic<std::size_t> taken{0};
    const auto beliefOfTask = [&now](const Task& task) -> const Belief& {
        return now[task.row].next[task.next].belief;
    };
    // What each thread keeps of its lists: as much as four threads keep, over all the threads.
    const std::size_t kept = std::min(RecycledBlocks::kMostHeld,
                                      4 * RecycledBlocks::kMostHeld / std::max(1u, budget.threads));
    const auto work = [&] {
        RecycledBlocks::here().keepAtMost(kept);
        for (std::size_t t = taken++; t < tasks.size() && !givenUp(); t = taken++) {
            Task& task = tasks[t];
            task.started = true;
            later[task.row][task.next] = best(Belief(beliefOfTask(task)), later_, -1.0).value;
            task.done = true;
        }
        // Then each task still being worked out, the one with the fewest helpers first, once.
        std::vector<bool> helped(tasks.size());
        while (!givenUp()) {
            Task* fewest = nullptr;
            for (std::size_t t = 0; t < tasks.size(); ++t) {
                if (tasks[t].started && !tasks[t].done && !helped[t] &&
                    tasks[t].helpers < kMostHelpers &&
                    (fewest == nullptr || tasks[t].helpers < fewest->helpers)) {
                    fewest = &tasks[t];
                }
            }
            if (fewest == nullptr) {
                break;
            }
            helped[static_cast<std::size_t>(fewest - tasks.data())] = true;
            const Helping helping(fewest->done, ++fewest->helpers);
            best(Belief(beliefOfTask(*fewest)), later_, -1.0);
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (unsigned i = 1; i < std::max(1u, budget.threads); ++i) {
            helpers.emplace_back(work);
        }
        work();
    }
    if (givenUp_.load()) {
        return std::nullopt;
    }
    // Summed in the order a single thread sums them, so the figures do not depend on the threads.
    std::vector<Expectation> rows;
    rows.reserve(now.size());
    for (std::size_t r = 0; r < now.size(); ++r) {
        Expectation& row = rows.emplace_back(now[r].decided);
        for (std::size_t n = 0; n < now[r].next.size(); ++n) {
            const double chance = now[r].next[n].chance;
            row.win += chance * later[r][n].win;
            row.attackerLoss += chance * later[r][n].attackerLoss;
            row.defenderLoss += chance * later[r][n].defenderLoss;
        }
    }
    return rows;
}

}  // namespace odds
