/*
 * Builds and probes tables for the tableau-game tests. clear_table and gather empty the piles, and
 * near_finish and spider_near_runs then lay the gathered cards out again in set shapes, calling
 * reposition_everything so card positions match their piles. Pointer drives the game through its
 * mouse handlers, advancing the shared input clock before each press, and settle ticks the game in
 * 16 ms steps until animations stop. spider_points and spider_check read only the foundations and
 * stock.
 */
#include "tableau_support.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "rules_creator.h"
#include "spider.h"

namespace tableau_test {

// The piles and cells only point at cards held in sprites; they are emptied before those cards are
// deleted.
void clear_table(SolitaireRules& g) {
    g.blob.reset();
    g.stock.clear();
    g.waste.clear();
    std::fill(g.cells.begin(), g.cells.end(), nullptr);
    for (Deck& d : g.tableau) d.clear();
    for (Deck& d : g.foundations) d.clear();
    for (CardSprite* c : g.sprites) delete c;
    g.sprites.clear();
    g.glowslots.clear();
}

CardSprite* lay(SolitaireRules& g, Loc const& where, unsigned short no, Card::Suit suit, bool face_up) {
    auto* c = new CardSprite(no, suit);
    c->set_face_up(face_up);
    g.sprites.push_back(c);
    Loc at = g.append_to_loc(c, where);
    c->set_pos(g.pos_of(at));
    return c;
}

E2::Vec2<int> on_card(SolitaireRules const& g, CardSprite const* c) {
    for (Deck const& d : g.tableau) {
        auto it = std::find(d.begin(), d.end(), c);
        // Cards not in this pile, or with nothing above them, are skipped; the point sits half-way
        // down the visible strip, e.g. a card at y 100 under one at y 130 gives y 115, and 72 px
        // below the top when no card covers it.
        if (it == d.end() || it + 1 == d.end()) continue;
        int strip = (*(it + 1))->y - c->y;
        return {c->x + 50, c->y + std::max(0, strip / 2)};
    }
    return {c->x + 50, c->y + 72};
}

void settle(SolitaireRules& g, int* score) {
    // Static, so time keeps rising across calls and games; guard caps the wait at 100000 ticks.
    static unsigned now = 0;
    int guard = 0;
    do {
        now += 16;
        g.tick(now, 16);
        // In a do-while, continue goes to the condition, so without score the loop still ticks
        // until animations end.
        if (!score) continue;
        *score += g.pending_score;
        g.pending_score = 0;
        g.moves += g.pending_moves;
        g.pending_moves = 0;
    } while (g.has_animation() && ++guard < 100000);
}

void near_finish(SolitaireRules& g, unsigned seed, unsigned top, unsigned face_down) {
    std::vector<CardSprite*> all = gather(g);
    // Sorting first makes the layout depend only on the seed and the set of cards, not on the
    // order gather found them.
    std::sort(all.begin(), all.end(), Card::Comparator());
    std::vector<CardSprite*> rest;
    for (CardSprite* c : all) {
        c->set_face_up(true);
        if (c->no() <= top)
            g.foundations[c->suit() - 1u].push_back(c);
        else
            rest.push_back(c);
    }
    std::mt19937 rng(seed);
    std::shuffle(rest.begin(), rest.end(), rng);
    // The stock takes cards off the back of the shuffled rest, stopping early if fewer than
    // face_down remain.
    for (unsigned i = 0; i < face_down && !rest.empty(); ++i) {
        rest.back()->set_face_up(false);
        g.stock.push_back(rest.back());
        rest.pop_back();
    }
    // Each remaining card goes to a random pile, so pile sizes vary and a pile may stay empty.
    for (CardSprite* c : rest) g.tableau[rng() % g.tableau.size()].push_back(c);
    g.reposition_everything();
}

void spider_near_runs(SolitaireRules& g, unsigned seed, unsigned home, size_t skip, size_t per) {
    std::vector<CardSprite*> all = gather(g);
    CardsByValue by_value;
    for (CardSprite* c : all) {
        c->set_face_up(false);
        by_value[{c->suit(), c->no()}].push_back(c);
    }
    std::vector<std::vector<CardSprite*>> const runs = take_whole_runs(by_value);
    std::vector<CardSprite*> rest;
    for (auto& e : by_value) rest.insert(rest.end(), e.second.begin(), e.second.end());
    // Runs from home + 2 on go back to be shuffled; runs below home go home, and runs home and
    // home + 1 become the near-complete piles.
    for (size_t r = home + 2; r < runs.size(); ++r) rest.insert(rest.end(), runs[r].begin(), runs[r].end());
    std::mt19937 rng(seed);
    std::shuffle(rest.begin(), rest.end(), rng);
    auto take = [&rest]() {
        CardSprite* c = rest.back();
        rest.pop_back();
        return c;
    };
    for (unsigned r = 0; r < home; ++r)
        for (size_t j = SpiderRules::run_length; j-- > 0;) {
            runs[r][j]->set_face_up(true);
            g.foundations[r].push_back(runs[r][j]);
        }
    for (unsigned p = 0; p < 2; ++p) {
        g.tableau[p].push_back(take());
        g.tableau[p].push_back(take());
        // j stops at 1: King to Two go on piles 0 and 1, leaving each run's Ace at index 0.
        for (size_t j = SpiderRules::run_length; j-- > 1;) {
            runs[home + p][j]->set_face_up(true);
            g.tableau[p].push_back(runs[home + p][j]);
        }
    }
    // The stock is whole rows: with 60 cards left, skip 12 and per 20, 48 / 20 = 2 rows of 10.
    size_t const stock = SpiderRules::piles * ((rest.size() - skip) / per);
    for (size_t i = 0; i < stock; ++i) g.stock.push_back(take());
    for (size_t i = 0; !rest.empty(); ++i) g.tableau[2 + i % (SpiderRules::piles - 2)].push_back(take());
    for (unsigned p = 2; p < SpiderRules::piles; ++p) {
        // Piles 2 and 3 get the held-back Aces; every pile from 2 on then has its top turned up.
        if (p < 4) g.tableau[p].push_back(runs[home + p - 2][0]);
        g.tableau[p].back()->set_face_up(true);
    }
    g.reposition_everything();
}

std::string option_bytes(Player::Game_Type type) {
    auto& r = SolitaireRules::Creator::get_registry();
    auto it = r.find(type);
    if (it == r.end()) return "not registered";
    FILE* f = std::tmpfile();
    if (!f) return "no file";
    it->second->save_options(f);
    std::rewind(f);
    std::string out;
    // Each byte becomes '0' plus its value, so bytes 1, 0, 0, 0 read "1000".
    for (int c; (c = std::fgetc(f)) != EOF;) out += static_cast<char>('0' + c);
    std::fclose(f);
    return out;
}

// The clock moves by gap_ms before each press; double_click uses 100 ms for its second press.
bool Pointer::press(E2::Vec2<int> p, unsigned gap_ms) {
    in.input.now += gap_ms;
    in.input.mouse = p;
    at = p;
    return g_.on_mouse_down(p.x, p.y);
}

bool Pointer::drop_on(Loc const& target) {
    E2::Vec2<int> to = g_.center_of(target);
    // One motion event reaches the target before the release, its delta measured from the last
    // press or drop point.
    g_.on_mouse_motion(to, {to.x - at.x, to.y - at.y}, false);
    in.input.mouse = at = to;
    return g_.on_mouse_up(to.x, to.y);
}

bool Pointer::move(CardSprite const* c, Loc const& target) {
    if (!press_on(c) || !g_.in_drag()) return false;
    // The result is whether target was a drop target while the drag was held, not what the drop
    // returned.
    bool ok = std::find(g_.blob.targets.begin(), g_.blob.targets.end(), target) != g_.blob.targets.end();
    drop_on(target);
    settle(g_);
    return ok;
}

void Pointer::double_click(CardSprite const* c) {
    E2::Vec2<int> p = on_card(g_, c);
    press(p);
    g_.on_mouse_up(p.x, p.y);
    settle(g_);
    press(p, 100);
    g_.on_mouse_up(p.x, p.y);
    settle(g_);
}

int spider_points(SolitaireRules& g) {
    int runs = 0;
    // Only whole runs count, d.size() / run_length each, times run_score.
    for (Deck const& d : g.foundations) runs += static_cast<int>(d.size() / SpiderRules::run_length);
    return runs * SpiderRules::run_score;
}

std::string spider_check(SolitaireRules& g) {
    for (Deck const& d : g.foundations) {
        if (d.empty()) continue;
        if (d.size() != SpiderRules::run_length) return "a foundation of " + std::to_string(d.size()) + " cards";
        for (unsigned j = 0; j < SpiderRules::run_length; ++j)
            if (d[j]->no() != 13 - j || d[j]->suit() != d[0]->suit()) return "a foundation that is not one run";
    }
    if (g.stock.size() % SpiderRules::piles) return "a stock of " + std::to_string(g.stock.size()) + " cards";
    return "";
}

std::vector<CardSprite*> gather(SolitaireRules& g) {
    std::vector<CardSprite*> all;
    auto take = [&all](Deck& d) {
        all.insert(all.end(), d.begin(), d.end());
        d.clear();
    };
    take(g.stock);
    take(g.waste);
    for (CardSprite*& c : g.cells) {
        if (c) all.push_back(c);
        c = nullptr;
    }
    for (Deck& d : g.tableau) take(d);
    for (Deck& d : g.foundations) take(d);
    return all;
}

std::vector<std::vector<CardSprite*>> take_whole_runs(CardsByValue& by_value) {
    std::vector<std::vector<CardSprite*>> runs;
    // Suits cycle 1 to 4 over up to 16 sets, so one suit can yield up to four runs; each run takes
    // the last copy of every rank, Ace first.
    for (int set = 0; runs.size() < 8 && set < 16; ++set) {
        int const suit = 1 + set % 4;
        bool whole = true;
        for (int no = 1; no <= 13; ++no) whole = whole && !by_value[{suit, no}].empty();
        if (!whole) continue;
        std::vector<CardSprite*> run;
        for (int no = 1; no <= 13; ++no) {
            run.push_back(by_value[{suit, no}].back());
            by_value[{suit, no}].pop_back();
        }
        runs.push_back(run);
    }
    return runs;
}

}  // namespace tableau_test
