// A host's engine thread (the desktop window's): the only thread that calls the library. It runs
// the tasks its host queues (input, commands) and draws a frame every 25 ms, the engine's 40 frames a
// second, on the engine clock set from real time; while the engine wants no frame, it draws
// again only after the next task that may change the picture (queries of the status do not).
package com.zentoria.hostkit;

import java.util.concurrent.Executor;
import java.util.concurrent.LinkedBlockingQueue;
import java.util.concurrent.TimeUnit;

public final class EngineLoop implements Executor {
    public static final double FRAME_SECONDS = 0.025;

    // Called after each frame the engine drew, with the frame read back.
    public interface FrameListener {
        void frame(int[] argb, int width, int height);
    }

    // A queued task; a quiet one only reads the game, so no frame follows it.
    private record Task(Runnable work, boolean quiet) {}

    private final LinkedBlockingQueue<Task> tasks = new LinkedBlockingQueue<>();
    private final Thread thread;
    private volatile boolean running = true;
    private Game game;
    private FrameListener listener;

    public EngineLoop() {
        thread = new Thread(this::run, "engine");
    }

    // Starts the thread; `setUp` runs on it first and gives the game to draw and who shows it.
    public void start(Runnable setUp) {
        tasks.add(new Task(setUp, false));
        thread.start();
    }

    public void attach(Game drawn, FrameListener shown) {
        game = drawn;
        listener = shown;
    }

    @Override
    public void execute(Runnable task) {
        tasks.add(new Task(task, false));
    }

    // Runs a task that changes nothing on screen (a status query): an engine at rest stays so.
    public void executeQuietly(Runnable task) {
        tasks.add(new Task(task, true));
    }

    // Runs `last` (the game's farewell), then ends the thread and waits for it.
    public void stop(Runnable last) throws InterruptedException {
        tasks.add(new Task(() -> {
            last.run();
            running = false;
        }, false));
        thread.join();
    }

    private void run() {
        long period = (long) (FRAME_SECONDS * 1e9);
        long next = System.nanoTime();
        // The engine wants another frame, or a task came since the last one.
        boolean wanted = true;
        while (running) {
            // An engine at rest is not asked for frames until a task comes.
            long wait = wanted ? next - System.nanoTime() : Long.MAX_VALUE;
            if (wait > 0) {
                // Tasks fill the time until the frame is due; a frame due is never put off by them.
                Task task;
                try {
                    task = tasks.poll(wait, TimeUnit.NANOSECONDS);
                } catch (InterruptedException e) {
                    return;
                }
                if (task != null) {
                    // A touch after an idle while must not carry the time of the last frame.
                    if (game != null)
                        game.setClock(now());
                    runTask(task.work());
                    wanted |= !task.quiet();
                    continue;
                }
            }
            // A late frame is not made up for: the next one is due a frame from now.
            next = Math.max(next + period, System.nanoTime());
            if (game != null && game.hasSurface() && wanted) {
                wanted = game.render(now());
                listener.frame(game.readFrame(), game.device().width(), game.device().height());
            }
        }
    }

    private static double now() {
        return System.currentTimeMillis() / 1000.0;
    }

    private static void runTask(Runnable task) {
        try {
            task.run();
        } catch (RuntimeException e) {
            // One failed command must not stop the game.
            e.printStackTrace();
        }
    }
}
