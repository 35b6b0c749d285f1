;;; emacs_driver.el --- Drives eglot against kprofile-lsp  -*- lexical-binding: t -*-
;; emacs --batch -Q -l kprofile-mode.el -l emacs_driver.el SERVER PROFILE STEPS OUTPUT
;; Opens PROFILE in kprofile-mode with eglot connected as the README says,
;; writes down the diagnostics flymake shows, then does each step of STEPS
;; and writes down what the editor shows (the format of expected.txt).
(require 'eglot)
(require 'flymake)
(require 'xref)
(require 'subr-x)

(defvar kprofile-driver-timeout 15 "Seconds to wait for the server.")

(defun kprofile-driver-wait (predicate)
  "Let the server and the timers run until PREDICATE holds or time is up."
  (let ((deadline (+ (float-time) kprofile-driver-timeout)))
    (while (and (not (funcall predicate)) (< (float-time) deadline))
      (accept-process-output nil 0.05)
      ;; Waiting, the user is idle: the idle timers run (batch Emacs never
      ;; is idle on its own), so that eglot sends the changes and flymake
      ;; asks for the diagnostics as they would after a pause.
      (dolist (timer (copy-sequence timer-idle-list))
        (timer-event-handler timer)))
    (funcall predicate)))

(defun kprofile-driver-column (position)
  "The column of POSITION, in characters from 0."
  (save-excursion (goto-char position) (- position (line-beginning-position))))

(defun kprofile-driver-diagnostics (&optional line)
  "The diagnostics of LINE (all lines: nil) as the drivers write them, sorted."
  (let (out)
    (dolist (d (flymake-diagnostics))
      (let ((at (line-number-at-pos (flymake-diagnostic-beg d))))
        (when (or (null line) (= at line))
          (push (format "%d:%d-%d %s %s" at
                        (kprofile-driver-column (flymake-diagnostic-beg d))
                        (kprofile-driver-column (flymake-diagnostic-end d))
                        (pcase (flymake-diagnostic-type d)
                          ('eglot-error "error") ('eglot-warning "warning") ('eglot-note "note") (_ "?"))
                        (flymake-diagnostic-text d))
                out))))
    (sort out (lambda (a b)
                (let ((la (string-to-number a)) (lb (string-to-number b)))
                  (if (/= la lb) (< la lb) (string< a b)))))))

(defun kprofile-driver-goto (line column)
  "Put point on LINE (from 1) at COLUMN (characters from 0)."
  (goto-char (point-min))
  (forward-line (1- line))
  (forward-char column))

(defun kprofile-driver-step (kind line column note)
  "Do the step KIND at LINE:COLUMN; NOTE writes a line of the result."
  (kprofile-driver-goto line column)
  (let ((where (format "%s %d:%d" kind line column)))
    (pcase kind
      ("completion"
       (let* ((capf (eglot-completion-at-point))
              (prefix (buffer-substring-no-properties (nth 0 capf) (point)))
              (words (sort (all-completions prefix (nth 2 capf)) #'string<)))
         (funcall note (concat where " " (mapconcat #'identity words " ")))))
      ("quickfix"
       (let* ((before (thing-at-point 'line t))
              (actions (eglot-code-actions (line-beginning-position) (line-end-position) "quickfix"))
              (title (and actions (plist-get (car actions) :title))))
         ;; The user takes the first action of the menu.
         (when actions (eglot--apply-workspace-edit (plist-get (car actions) :edit)))
         (kprofile-driver-wait (lambda () (not (equal (save-excursion (kprofile-driver-goto line 0)
                                                                        (thing-at-point 'line t))
                                                      before))))
         (kprofile-driver-wait (lambda () (null (kprofile-driver-diagnostics line))))
         (let ((after (kprofile-driver-diagnostics line)))
           (kprofile-driver-goto line 0)
           (funcall note (format "%s %s -> %s" where (or title "(none)")
                                 (buffer-substring-no-properties (line-beginning-position) (line-end-position))))
           (funcall note (format "reported on line %d: %s" line
                                 (if after (mapconcat #'identity after "; ") "(nothing)"))))))
      ("definition"
       (let ((start (point)))
         (call-interactively #'xref-find-definitions)
         (kprofile-driver-wait (lambda () (/= (point) start)))
         (funcall note (format "%s -> %d %s" where (line-number-at-pos)
                               (buffer-substring-no-properties (line-beginning-position) (line-end-position))))))
      (_ (funcall note (concat "unknown step " kind))))))

(let* ((server (expand-file-name (pop command-line-args-left)))
       (profile (expand-file-name (pop command-line-args-left)))
       (steps (expand-file-name (pop command-line-args-left)))
       (output (expand-file-name (pop command-line-args-left)))
       (lines nil)
       (note (lambda (text) (push (replace-regexp-in-string "\n" "\\\\n" text) lines))))
  (condition-case err
      (progn
        ;; The configuration of the README, with the server under test.
        (add-to-list 'eglot-server-programs `(kprofile-mode ,server))
        (add-hook 'kprofile-mode-hook #'eglot-ensure)
        (find-file profile)
        (funcall note (format "filetype %s" (if (eq major-mode 'kprofile-mode) "kprofile" major-mode)))
        ;; eglot-ensure connects after the next command.
        (run-hooks 'post-command-hook)
        (unless (kprofile-driver-wait (lambda () (flymake-diagnostics)))
          (funcall note "no diagnostics arrived"))
        (dolist (d (kprofile-driver-diagnostics)) (funcall note (concat "diagnostic " d)))
        (with-temp-buffer
          (insert-file-contents steps)
          (dolist (step (split-string (buffer-string) "\n"))
            (when (string-match "\\`\\([a-z]+\\) \\([0-9]+\\):\\([0-9]+\\)\\'" step)
              (let ((kind (match-string 1 step))
                    (line (string-to-number (match-string 2 step)))
                    (column (string-to-number (match-string 3 step))))
                (with-current-buffer (find-buffer-visiting profile)
                  (kprofile-driver-step kind line column note)))))))
    (error (funcall note (format "driver error %S" err))))
  (with-temp-file output
    (insert (mapconcat #'identity (nreverse lines) "\n") "\n"))
  (ignore-errors (eglot-shutdown (eglot-current-server))))
