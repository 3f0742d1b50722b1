/*
 * Runs the game's main loop, one frame per call to run_frame. Each frame waits until at least
 * min_frame_ms has passed since the last one. It then ticks the front screen of the stack, the
 * music, the companions and the blit manager, and has them draw onto the video surface. present
 * sends the changed rectangles out, and queued input then goes through dispatch. Companions are
 * drawn over the front screen and, when they take events, get each event before it. start must run
 * before run, so that the frame clock, app state and save hook are set; the loop ends when the
 * stack empties or no video surface is left.
 */
#include "frame_loop.h"

#include "app_options.h"
#include "blit_job_manager.h"
#include "media.h"
#include "music_ctl.h"
#include "save_stop.h"
#include "screen_hacks.h"
#include "tde_manager.h"
#include "transition.h"
#include "video_modes.h"

// Set outside this file. When dispatch finds it set after an event, it clears it and stops
// draining for the frame. A screen change clears it without stopping.
bool stop_event_drain = false;

namespace {

// pace sleeps off whatever part of this gap is left, so frames never come closer than 10 ms apart.
constexpr unsigned min_frame_ms = 10;

// The wheel's buttons (4 and up) arrive as press and release pairs; nothing here scrolls,
// and a turn of the wheel must not click whatever lies under the pointer.
bool is_wheel_button(SDL_Event const& e) {
    return (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) && e.button.button > SDL_BUTTON_RIGHT;
}

bool is_video_switch_key(SDL_Event const& e) {
    // Either control key counts, alone or with other modifiers held.
    return e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_PAGEUP &&
           (e.key.keysym.mod & (KMOD_LCTRL | KMOD_RCTRL)) != 0;
}

}  // namespace

// dispatch hands grid_ to video_switch_ on Ctrl+PageUp, and does nothing if the callable is empty.
FrameLoop::FrameLoop(Media& media, TDEManager& stack, BlitJobManager& display)
    : media_(media), stack_(stack), display_(display), video_switch_(switch_window_size) {}

// A null screen is ignored. The order of adding is the order of ticking, drawing and event
// delivery.
void FrameLoop::add_companion(TDE* t, bool takes_events) {
    if (t) companions_.push_back({t, takes_events});
}

void FrameLoop::start() {
    app_ = media_.app_state();
    last_ = media_.ticks();
    report_.install(last_);
    test_hooks::install_save_stop();
}

void FrameLoop::run() {
    while (run_frame()) {
    }
}

// Sleeps and reads the clock again until 10 ms have passed; for example, last_ 100 and now 104
// sleeps 6 ms. The unsigned difference stays right across a wrap of the tick counter. Returns
// false once the stack is empty.
bool FrameLoop::pace(unsigned& now) {
    for (;;) {
        if (stack_.empty()) return false;
        now = media_.ticks();
        unsigned dt = now - last_;
        if (dt >= min_frame_ms) return true;
        media_.sleep_ms(min_frame_ms - dt);
    }
}

bool FrameLoop::run_frame() {
    pm_loop_.tick();
    unsigned now = 0;
    if (!pace(now)) return false;
    unsigned dt = now - last_;

    pm_tick_.tick();
    tick(now, dt);
    pm_tick_.stop();
    // A tick can pop the last screen, so the stack is checked again before drawing.
    if (stack_.empty()) return false;
    SDL_Surface* s = media_.video_surface();
    if (!s) return false;

    pm_display_.tick();
    pm_display_tde_.tick();
    stack_.front()->display(s);
    for (Companion const& c : companions_) c.tde->display(s);
    pm_display_tde_.stop();
    present(s, now);
    pm_display_.stop();

    pm_proc_event_.tick();
    sync_hover();
    drain_events();
    pm_proc_event_.stop();
    // Set only at the end of the frame, so the next dt counts from this frame's start time.
    last_ = now;
    pm_loop_.stop();
    return true;
}

void FrameLoop::tick(unsigned now, unsigned dt) {
    stack_.front()->tick(now, dt);
    MusicCtl::ctl()->tick(now, dt);
    for (Companion const& c : companions_) c.tde->tick(now, dt);
    display_.tick(now, dt);
}

void FrameLoop::present(SDL_Surface* s, unsigned now) {
    display_.apply_effects();
    pm_display_recalc_.tick();
    display_.recalc_dirties();
    pm_display_recalc_.stop();
    pm_display_exec_.tick();
    display_.execute(s);
    pm_display_exec_.stop();

    pm_flip_.tick();
    int n = display_.update_rect_count();
    // The redraw view is shown even when no rectangle changed. Otherwise an empty frame sends
    // nothing to the screen.
    if (redraw_view_)
        media_.show_redraw_view(s, n, display_.update_rect_data());
    else if (n > 0)
        media_.update_rects(s, n, display_.update_rect_data());
    report_.after_frame({n, now, s->w, s->h, display_.grid_size(), app_options().fullscreen, stack_.front()});
    display_.flip();
    pm_flip_.stop();
}

void FrameLoop::sync_hover() {
    TDE* f = stack_.front();
    // Sends one made-up motion at the pointer's place when the front screen is new or its hover
    // went stale. Widgets then learn what lies under a pointer that has not moved.
    if (!f || (f == hover_synced_ && !hover_stale_)) return;
    hover_synced_ = f;
    hover_stale_ = false;
    SDL_Event e{};
    int x = 0, y = 0;
    Uint8 held = 0;
    // A held button would turn the motion into a drag; its release syncs again.
    if (!media_.mouse_state(&x, &y, &held) || held != 0) return;
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    // A quit or a set stop flag skips this frame's drain.
    if (!dispatch(e)) stop_drain_ = true;
}

void FrameLoop::drain_events() {
    // The skip lasts for one frame only.
    if (stop_drain_) {
        stop_drain_ = false;
        return;
    }
    while (!stack_.empty()) {
        SDL_Event e;
        // When the app is active, or the last blocking wait returned an event, the queue is polled
        // without blocking. Emptying it clears got_event_, so a still-iconified app blocks again
        // on the next frame.
        if (app_.active || got_event_) {
            if (!media_.poll_event(&e)) {
                got_event_ = false;
                return;
            }
        } else {
            // Iconified: sleep until something arrives, then drain the rest without blocking.
            if (!media_.wait_event(&e)) return;
            got_event_ = true;
        }
        report_.count_input(e);
        // Draining stops on a quit or on the stop flag. It also ends once the stack is empty.
        if (!dispatch(e)) return;
    }
}

bool FrameLoop::dispatch(SDL_Event& e) {
    // A pending quit wins over everything queued before it.
    if (e.type == SDL_QUIT || media_.quit_pending()) {
        // Emptying the stack makes pace return false, which ends run.
        drop_all_screens(stack_);
        return false;
    }
    if (is_video_switch_key(e)) {
        if (video_switch_) video_switch_(grid_);
        return true;
    }
    if (e.type == SDL_ACTIVEEVENT) {
        on_activation(e);
        return true;
    }
    if (e.type == SDL_VIDEOEXPOSE) {
        display_.clear();
        return true;
    }
    if (is_wheel_button(e)) return true;
    // After a click release or a key, the widget under the pointer may have changed, so the next
    // frame's sync_hover offers the pointer's place again.
    if (e.type == SDL_MOUSEBUTTONUP || e.type == SDL_KEYUP || e.type == SDL_KEYDOWN) hover_stale_ = true;

    to_world(e);
    // Kept so that a screen switched by a companion or the front screen's handling can be
    // detected.
    TDE* before = stack_.front();
    for (Companion const& c : companions_)
        if (c.takes_events) c.tde->proc_event(&e);
    if (TDE* f = stack_.front()) f->proc_event(&e);

    if (!stack_.empty() && stack_.front() != before) {
        // The screen changed: input meant for the old one is dropped.
        media_.flush_input();
        stop_event_drain = false;
        return true;
    }
    if (stop_event_drain) {
        stop_event_drain = false;
        // The widget whose hover changed took the motion, so the screen offered it to no
        // widget after it: the next frame offers the pointer's place again.
        if (e.type == SDL_MOUSEMOTION) hover_stale_ = true;
        return false;
    }
    return true;
}

void FrameLoop::on_activation(SDL_Event const& e) {
    // Refreshed before the handlers run, so both they and drain_events' active check see the new
    // state.
    app_ = media_.app_state();
    TDE* f = stack_.front();
    if (!f) return;
    if (e.active.state & SDL_APPACTIVE) {
        if (e.active.gain)
            f->on_app_deiconified(app_);
        else
            f->on_app_iconified(app_);
    }
    if (e.active.state & SDL_APPINPUTFOCUS) {
        if (e.active.gain)
            f->on_app_input_focus_gained(app_);
        else
            f->on_app_input_focus_lost(app_);
    }
}

// Rewrites mouse coordinates in place from screen to world. Results are narrowed to the event's
// 16-bit fields.
void FrameLoop::to_world(SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
        E2::Vec2<int> p = ScreenHacks::screen_to_world(&e);
        E2::Vec2<int> rel = ScreenHacks::screen_to_world_rel(&e);
        e.motion.x = static_cast<Uint16>(p.x);
        e.motion.y = static_cast<Uint16>(p.y);
        e.motion.xrel = static_cast<Sint16>(rel.x);
        e.motion.yrel = static_cast<Sint16>(rel.y);
    } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
        E2::Vec2<int> p = ScreenHacks::screen_to_world(&e);
        e.button.x = static_cast<Uint16>(p.x);
        e.button.y = static_cast<Uint16>(p.y);
    }
}
