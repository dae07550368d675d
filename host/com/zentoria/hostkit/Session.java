// The host's side of a game, whatever shows it: which puzzle of which volume is open, what the
// core's callbacks make the host do, and the player's commands. Runs on the engine thread. The
// callbacks arrive inside a call into the library, so what they make the host do is queued on
// `later`, which runs it once that call has returned.
package com.zentoria.hostkit;

import java.io.IOException;
import java.util.concurrent.Executor;
import java.util.function.UnaryOperator;

public final class Session implements HostListener {
    // What shows the session: told of each change, on the engine thread.
    public interface View {
        // The core holds the puzzle open.
        default void opened(Volume.Puzzle puzzle) {}

        default void statusChanged(Game.Status status) {}

        default void message(String text) {}

        // Back to the catalogue (the player or the core asked, or the puzzle did not open); the
        // session has put the game in the background.
        default void exited() {}
    }

    private final Game game;
    private final Catalogue catalogue;
    private final Executor later;
    private final View view;
    // The host's own texts by key ("host.notAllIslandsConnected"), the key itself when missing.
    private final UnaryOperator<String> texts;
    private Volume.Puzzle puzzle;

    public Session(Game game, Catalogue catalogue, Executor later, View view, UnaryOperator<String> texts) {
        this.game = game;
        this.catalogue = catalogue;
        this.later = later;
        this.view = view;
        this.texts = texts;
    }

    public Game game() {
        return game;
    }

    public Catalogue catalogue() {
        return catalogue;
    }

    // The open puzzle; null before the first.
    public Volume.Puzzle puzzle() {
        return puzzle;
    }

    // Opens the puzzle, or switches to it, and brings the game to the front. The view hears of it
    // as opened only when the core did open it; else the game goes back to the catalogue with a message.
    public void play(Volume.Puzzle chosen) {
        try {
            catalogue.install(chosen);
        } catch (IOException e) {
            view.message("Cannot install " + chosen.id + ": " + e.getMessage());
            return;
        }
        puzzle = chosen;
        game.setPuzzle(chosen);
        game.show();
        if (!game.isPuzzleOpen()) {
            // Nothing to play: back to the catalogue, then say why.
            leave();
            view.message(String.format(texts.apply("host.notOpened"), chosen.id));
            return;
        }
        view.opened(chosen);
        refresh();
    }

    // The neighbour of the open puzzle, `step` places on, in its volume or the next one's.
    public void playNeighbour(int step) {
        Volume.Puzzle neighbour = puzzle == null ? null : catalogue.neighbour(puzzle, step);
        if (neighbour != null)
            play(neighbour);
    }

    // Check shows the wrong bridges on the board and says in words how many there are.
    public void check() {
        game.check();
        if (!game.hasSurface())
            return;
        Game.Status status = game.status();
        view.message(status.solved ? texts.apply("host.titleSolved")
                     : status.errors == 0 ? texts.apply("host.checkNone")
                     : status.errors == 1 ? texts.apply("host.checkOne")
                     : String.format(texts.apply("host.checkMany"), status.errors));
    }

    // The solution, shown by the core; the host keeps in its record that the player did not solve it.
    public void reveal() {
        // A puzzle the player solved stays theirs.
        if (game.hasSurface() && game.status().solved)
            return;
        mark(true);
        game.reveal();
        refresh();
    }

    // An empty board again, which the player may solve on their own.
    public void restart() {
        mark(false);
        game.restart();
        refresh();
    }

    // Whether the open puzzle's solution was revealed rather than found.
    public boolean revealed() {
        try {
            return puzzle != null && catalogue.record(puzzle).flag("revealed", false);
        } catch (IOException e) {
            return false;
        }
    }

    private void mark(boolean revealed) {
        if (puzzle == null || revealed() == revealed)
            return;
        try {
            RecordFile record = catalogue.record(puzzle);
            record.set("revealed", revealed);
            record.write();
        } catch (IOException e) {
            view.message("Cannot keep the record of " + puzzle.id + ": " + e.getMessage());
        }
    }

    // The window was resized: the surface follows it.
    public void resize(int width, int height) {
        game.resize(width, height);
        refresh();
    }

    // Back to the catalogue: the game goes to the background (the core saves) and loses its surface.
    public void leave() {
        game.hide();
        view.exited();
    }

    public void refresh() {
        if (game.hasSurface())
            view.statusChanged(game.status());
    }

    public void setSetting(String key, boolean on) {
        game.setSetting(key, on);
        refresh();
    }

    public void setDark(boolean dark) {
        if (dark != game.device().dark())
            game.reconfigure(() -> game.device().setDark(dark));
    }

    public void rotate() {
        game.rotate();
    }

    @Override
    public void puzzleChanged(int code) {
        later.execute(this::refresh);
    }

    @Override
    public void exitPuzzle() {
        later.execute(this::leave);
    }

    @Override
    public void playPrevPuzzle() {
        later.execute(() -> playNeighbour(-1));
    }

    @Override
    public void playNextPuzzle() {
        later.execute(() -> playNeighbour(1));
    }

    @Override
    public void notAllIslandsConnected() {
        view.message(texts.apply("host.notAllIslandsConnected"));
    }

    @Override
    public void toast(String text) {
        if (text != null && !text.isEmpty())
            view.message(text);
    }
}
