// A host's engine thread (the desktop window's): the only thread that calls the library. It runs
// the tasks its host queues (input, commands) at the time each happened, and draws a frame every
// 25 ms, the engine's 40 frames a second, at real time; while the engine wants no frame, it draws
// again only after the next task that may change the picture (queries of the status do not).
package com.zentoria.hostkit;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.Executor;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

public final class EngineLoop implements Executor {
    public static final double FRAME_SECONDS = 0.025;

    // Called on this thread after each frame the engine drew, which it reads with
    // drawn.readFrame(into), or only what changed with drawn.readChanges, into an array of its
    // own: no copy of the frame on the way.
    public interface FrameListener {
        void frame(Game drawn, int width, int height);
    }

    // A queued task, with the engine clock's seconds it happened at; a quiet one only reads the
    // game, so no frame follows it.
    private record Task(Runnable work, double time, boolean quiet) {}

    private final LinkedBlockingQueue<Task> tasks = new LinkedBlockingQueue<>();
    private final Thread thread;
    private volatile boolean running = true;
    private Game game;
    private FrameListener listener;
    // The engine clock as last set: it never goes back, whatever order the times come in.
    private double clock;

    public EngineLoop() {
        thread = new Thread(this::run, "engine");
    }

    // Starts the thread; `setUp` runs on it first and gives the game to draw and who shows it.
    public void start(Runnable setUp) {
        tasks.add(new Task(setUp, now(), false));
        thread.start();
    }

    public void attach(Game drawn, FrameListener shown) {
        game = drawn;
        listener = shown;
    }

    // Runs the task at the time it is queued.
    @Override
    public void execute(Runnable task) {
        tasks.add(new Task(task, now(), false));
    }

    // Runs the task at the time of the input event it carries (milliseconds since the epoch, as
    // an event's own time stamp): a slow frame between a press and its moves must not make the
    // drag a long press, nor a quick click a slow one.
    public void executeAt(long millis, Runnable task) {
        tasks.add(new Task(task, millis / 1000.0, false));
    }

    // Runs a task that changes nothing on screen (a status query): an engine at rest stays so.
    public void executeQuietly(Runnable task) {
        tasks.add(new Task(task, now(), true));
    }

    // Runs `last` (the game's farewell), then ends the thread and waits for it; once the thread
    // has ended, a further call only returns.
    public void stop(Runnable last) throws InterruptedException {
        tasks.add(new Task(() -> {
            last.run();
            running = false;
        }, now(), false));
        thread.join();
    }

    private void run() {
        long period = (long) (FRAME_SECONDS * 1e9);
        long next = System.nanoTime();
        // The engine wants another frame, or a task came since the last one.
        boolean wanted = true;
        List<Task> due = new ArrayList<>();
        while (running) {
            // An engine at rest is not asked for frames until a task comes.
            long wait = wanted ? next - System.nanoTime() : Long.MAX_VALUE;
            if (wait > 0) {
                Task task;
                try {
                    task = tasks.poll(wait, TimeUnit.NANOSECONDS);
                } catch (InterruptedException e) {
                    return;
                }
                if (task != null) {
                    wanted |= runTask(task);
                    continue;
                }
            }
            // Whatever happened before the frame is seen before it: a frame's clock must not pass
            // a queued release or move, or a timer (the long press) fires in between.
            tasks.drainTo(due);
            for (int i = 0; i < due.size() && running; ++i)
                wanted |= runTask(due.get(i));
            due.clear();
            if (!running)
                return;
            // A late frame is not made up for: the next one is due a frame from now.
            next = Math.max(next + period, System.nanoTime());
            if (game != null && game.hasSurface() && wanted) {
                wanted = game.render(advance(now()));
                listener.frame(game, game.device().width(), game.device().height());
            }
        }
    }

    // Sets the engine clock to `seconds`, or keeps it where it is when that is earlier.
    private double advance(double seconds) {
        clock = Math.max(clock, seconds);
        return clock;
    }

    // Runs a task at its time; true when a frame should follow.
    private boolean runTask(Task task) {
        if (game != null)
            game.setClock(advance(task.time()));
        try {
            task.work().run();
        } catch (RuntimeException e) {
            // One failed command must not stop the game.
            e.printStackTrace();
        }
        return !task.quiet();
    }

    private static double now() {
        return System.currentTimeMillis() / 1000.0;
    }
}
